#pragma once
// Holds a browser's reading thread before each batch of a folder's entries until the test lets
// it on, so a test sees a reading part-way, frame by frame, the same on every run.

#include <condition_variable>
#include <mutex>

class FolderWatch;

class ReadingGate {
  public:
    explicit ReadingGate(FolderWatch& watch); // closed: the first batch waits
    ~ReadingGate();                           // opens, ends the reading thread and unhooks
    ReadingGate(const ReadingGate&) = delete;
    ReadingGate& operator=(const ReadingGate&) = delete;

    void waitUntilHeld(); // the reading thread waits at the gate
    // Lets one batch through and returns once the thread waits before the next (so never for
    // the folder's last batch).
    void passOne();
    void open(); // every batch passes from now on
    int batchesPassed();

  private:
    void beforeBatch();

    FolderWatch& watch_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int arrivals_ = 0; // times the thread came to the gate
    int allowed_ = 0;
    int passed_ = 0;
    bool held_ = false;
    bool open_ = false;
};
