#pragma once
// Notices that a plugin library file was rebuilt. A build writes the file over some time, so a
// change counts only once the file has stayed the same for a number of polls and for a moment
// (polls alone are too quick where frames run unthrottled).

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "host/FileStamp.h"

class LibraryWatch {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit LibraryWatch(Clock clock = std::chrono::steady_clock::now, int settlePolls = 30,
                          std::chrono::milliseconds quiet = std::chrono::milliseconds(500))
        : clock_(std::move(clock)), settlePolls_(settlePolls), quiet_(quiet) {}

    void watch(const std::string& path); // from the file as it is now; again: nothing changes
    void forget(const std::string& path);
    std::vector<std::string> poll(); // once per frame: the files that changed and settled since

  private:
    using Stamp = FileStamp;
    struct Watched {
        std::string path;
        Stamp seen;    // as last reported (or when watching began)
        Stamp pending; // a change not settled yet
        int samePolls = 0;
        std::chrono::steady_clock::time_point pendingSince;
    };

    Clock clock_;
    int settlePolls_;
    std::chrono::milliseconds quiet_;
    std::vector<Watched> watched_;
};
