/*
 * Runs named write jobs one after another on a thread that starts when work arrives and ends when
 * the queue is empty. The queue, the outcomes and the running flag are shared under one mutex,
 * while the writes themselves run outside it.
 */
#include "Drawlet/layouts/BackgroundWriter.h"

#include <algorithm>
#include <utility>

BackgroundWriter::~BackgroundWriter() {
    finish();
}

void BackgroundWriter::submit(std::string name, Write write) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A replaced job keeps its place: with A and B waiting, a new A still runs before B. A job
    // already being written has left the queue, so its name is queued again.
    const auto same =
        std::find_if(waiting_.begin(), waiting_.end(), [&](const Job& job) { return job.name == name; });
    if (same != waiting_.end())
        same->write = std::move(write);
    else
        waiting_.push_back({std::move(name), std::move(write)});
    if (running_) return;
    // The thread ran dry and has left its loop; it no longer needs the lock to end.
    if (thread_.joinable()) thread_.join();
    running_ = true;
    thread_ = std::thread(&BackgroundWriter::run, this);
}

void BackgroundWriter::run() {
    for (;;) {
        Job job;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (waiting_.empty()) {
                // Cleared under the lock that saw the queue empty, so a submit is either picked up
                // by this loop or starts a new thread.
                running_ = false;
                return;
            }
            job = std::move(waiting_.front());
            waiting_.pop_front();
        }
        std::string failure = job.write();
        std::lock_guard<std::mutex> lock(mutex_);
        outcomes_.push_back({std::move(job.name), std::move(failure)});
    }
}

void BackgroundWriter::finish() {
    std::thread running;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Moved out so that the join happens without the lock, which run needs to get to its end.
        running = std::move(thread_);
    }
    if (running.joinable()) running.join();
}

std::vector<BackgroundWriter::Outcome> BackgroundWriter::takeOutcomes() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(outcomes_, {});
}
