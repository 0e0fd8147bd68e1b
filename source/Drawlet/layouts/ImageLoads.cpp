/*
 * Decodes requested image files one at a time on a worker thread and hands the results over when
 * land is called. Jobs move from waiting_ through the worker to done_, with both lists and the
 * running flag guarded by one mutex.
 */
#include "Drawlet/layouts/ImageLoads.h"

#include <utility>

ImageLoads::~ImageLoads() {
    std::thread running;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Emptied before the join, so the worker stops after the file it has in hand.
        waiting_.clear();
        running = std::move(thread_);
    }
    if (running.joinable()) running.join();
}

void ImageLoads::request(std::weak_ptr<const void> owner, std::string path, Landed landed) {
    std::lock_guard<std::mutex> lock(mutex_);
    waiting_.push_back({std::move(owner), std::move(path), std::move(landed), {}});
    if (running_) return;
    // The thread ran dry and has left its loop; it no longer needs the lock to end.
    if (thread_.joinable()) thread_.join();
    running_ = true;
    thread_ = std::thread(&ImageLoads::run, this);
}

void ImageLoads::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!waiting_.empty()) {
        Job job = std::move(waiting_.front());
        waiting_.pop_front();
        if (job.owner.expired()) continue; // the item left the list before its turn
        // Decoding runs unlocked so that request, land and pending need not wait for it.
        lock.unlock();
        job.load = loadTextureFile(job.path);
        lock.lock();
        done_.push_back(std::move(job));
    }
    running_ = false;
    idle_.notify_all();
}

void ImageLoads::land() {
    std::vector<Job> done;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taken out first so that the callbacks run unlocked: one that calls request would
        // otherwise deadlock.
        done.swap(done_);
    }
    for (Job& job : done)
        job.landed(job.load);
}

void ImageLoads::finish() {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        idle_.wait(lock, [this] { return !running_; });
    }
    land();
}

bool ImageLoads::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // The flag also covers the job being decoded, which is in neither list.
    return running_ || !done_.empty();
}
