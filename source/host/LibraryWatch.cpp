/*
 * Compares the stamp of each watched file with the one last reported, once per poll. A differing
 * stamp becomes pending, and is reported when it has held for enough polls and enough time.
 */
#include "host/LibraryWatch.h"

#include <algorithm>

void LibraryWatch::watch(const std::string& path) {
    for (const Watched& entry : watched_)
        if (entry.path == path) return;
    const Stamp now = stampOf(path);
    watched_.push_back({path, now, now, 0, clock_()});
}

void LibraryWatch::forget(const std::string& path) {
    watched_.erase(std::remove_if(watched_.begin(), watched_.end(),
                                  [&](const Watched& entry) { return entry.path == path; }),
                   watched_.end());
}

std::vector<std::string> LibraryWatch::poll() {
    std::vector<std::string> changed;
    for (Watched& entry : watched_) {
        const Stamp now = stampOf(entry.path);
        // Back at the reported stamp: a change that was pending is dropped.
        if (now == entry.seen) {
            entry.pending = now;
            entry.samePolls = 0;
            continue;
        }
        // Each further change starts both the count and the quiet time again.
        if (!(now == entry.pending)) {
            entry.pending = now;
            entry.samePolls = 0;
            entry.pendingSince = clock_();
            continue;
        }
        // A missing file is a build in progress, never a change to load.
        if (++entry.samePolls >= settlePolls_ && now.exists && clock_() - entry.pendingSince >= quiet_) {
            // Makes the new stamp the reported one, so that a change is returned only once.
            entry.seen = now;
            entry.samePolls = 0;
            changed.push_back(entry.path);
        }
    }
    return changed;
}
