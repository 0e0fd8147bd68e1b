#pragma once
// Runs file writes on a thread of its own, so that a sync that takes a disk's time never holds
// up a frame. Writes run in the order given; a write still waiting is replaced by a newer one of
// the same name, so a burst of saves writes the last. Results are collected on the frame thread.

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class BackgroundWriter {
  public:
    using Write = std::function<std::string()>; // returns why it failed, empty on success
    struct Outcome {
        std::string name;
        std::string failure;
    };

    BackgroundWriter() = default;
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;
    ~BackgroundWriter(); // finishes every write given

    void submit(std::string name, Write write);
    void finish();                       // returns once every write given has run
    std::vector<Outcome> takeOutcomes(); // the writes that ran since the last call

  private:
    struct Job {
        std::string name;
        Write write;
    };
    void run();

    std::mutex mutex_;
    std::deque<Job> waiting_;
    std::vector<Outcome> outcomes_;
    bool running_ = false;
    std::thread thread_;
};
