/*
 * Makes a reading thread and a test take turns. The thread enters beforeBatch through the watch's
 * hook and sleeps until the test raises allowed_ or sets open_. One mutex guards the counters and
 * flags, and one condition variable wakes both sides.
 */
#include "browser/ReadingGate.h"

#include "Drawlet/images/FolderWatch.h"

ReadingGate::ReadingGate(FolderWatch& watch) : watch_(watch) {
    watch_.setBeforeBatch([this] { beforeBatch(); });
}

ReadingGate::~ReadingGate() {
    // Opening comes first, so that a thread asleep in beforeBatch can run on and be stopped; the
    // hook uses this object, so it is cleared before the members go.
    open();
    watch_.stop();
    watch_.setBeforeBatch(nullptr);
}

void ReadingGate::beforeBatch() {
    std::unique_lock<std::mutex> lock(mutex_);
    ++arrivals_;
    held_ = true;
    changed_.notify_all();
    changed_.wait(lock, [&] { return open_ || allowed_ > 0; });
    if (allowed_ > 0) --allowed_;
    held_ = false;
    ++passed_;
    changed_.notify_all();
}

void ReadingGate::waitUntilHeld() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return held_; });
}

void ReadingGate::passOne() {
    std::unique_lock<std::mutex> lock(mutex_);
    // held_ is still true from the present wait, so a new arrival is needed as well: called at
    // arrival 1, this returns at arrival 2.
    const int arrivals = arrivals_;
    ++allowed_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return arrivals_ > arrivals && held_; });
}

void ReadingGate::open() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
}

int ReadingGate::batchesPassed() {
    std::lock_guard<std::mutex> lock(mutex_);
    return passed_;
}
