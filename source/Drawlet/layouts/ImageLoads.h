#pragma once
// The images of a layout, decoded off the frame thread one file after another, so that opening a
// layout of many large images never holds up a frame: each result is handed to its callback on
// the frame thread at the first land() after its file decoded.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Drawlet/images/TextureLoading.h"

class ImageLoads {
  public:
    using Landed = std::function<void(TextureFileLoad&)>; // runs on the frame thread

    ImageLoads() = default;
    ImageLoads(const ImageLoads&) = delete;
    ImageLoads& operator=(const ImageLoads&) = delete;
    ~ImageLoads(); // waits for the file being decoded; the others are not loaded

    // owner: the item the image is for; once it is gone its file is not decoded any more.
    void request(std::weak_ptr<const void> owner, std::string path, Landed landed);
    void land();          // hands every load finished since to its callback
    void finish();        // waits for every load requested, then lands them
    bool pending() const; // requested and not landed yet

  private:
    struct Job {
        std::weak_ptr<const void> owner;
        std::string path;
        Landed landed;
        TextureFileLoad load;
    };
    void run();

    mutable std::mutex mutex_;
    std::condition_variable idle_; // told when the queue ran dry
    std::deque<Job> waiting_;
    std::vector<Job> done_;
    bool running_ = false;
    std::thread thread_;
};
