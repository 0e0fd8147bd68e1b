/*
 * Keeps a size and time stamp per name, and a list of report lines, under one mutex so that
 * several threads can use them. The stamps come from the file system without the lock, so a slow
 * disk does not hold up the other callers.
 */
#include "Drawlet/layouts/DiskVersions.h"

#include <utility>

namespace fs = std::filesystem;

std::optional<DiskVersions::Stamp> DiskVersions::stampOf(const fs::path& path) {
    std::error_code error;
    Stamp stamp;
    stamp.size = fs::file_size(path, error);
    // Either query failing gives no stamp at all, never a half-filled one.
    if (error) return std::nullopt;
    stamp.time = fs::last_write_time(path, error);
    if (error) return std::nullopt;
    return stamp;
}

void DiskVersions::seen(const std::string& name, const fs::path& path) {
    const auto stamp = stampOf(path);
    std::lock_guard<std::mutex> lock(mutex_);
    // A file that cannot be queried loses its old stamp, so known then returns empty for it.
    if (stamp)
        stamps_[name] = *stamp;
    else
        stamps_.erase(name);
}

std::optional<DiskVersions::Stamp> DiskVersions::known(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = stamps_.find(name);
    if (found == stamps_.end()) return std::nullopt;
    return found->second;
}

void DiskVersions::forget(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    stamps_.erase(name);
}

void DiskVersions::note(std::string line) {
    std::lock_guard<std::mutex> lock(mutex_);
    notes_.push_back(std::move(line));
}

std::vector<std::string> DiskVersions::takeNotes() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(notes_, {});
}
