#include "Drawlet/images/ListingCache.h"

#include <chrono>
#include <system_error>
#include <utility>

#include "platform/Drives.h"

namespace {
// A change within one tick of a folder's clock leaves its time as it was: FAT counts in steps
// of 2 s, most others far finer. A reading taken while the time is younger than this may have
// missed such a change, so it is taken again until the time has settled.
constexpr std::chrono::seconds timeGranularity{2};
constexpr double safetyInterval = 1.0; // seconds between readings of an unchanged folder
} // namespace

const DirectoryListing& ListingCache::listing(std::string_view windowsDirectory, double seconds) {
    const std::filesystem::path hostFolder = platform::toHostPath(windowsDirectory);
    const auto readingStarts = std::filesystem::file_time_type::clock::now();
    std::error_code error;
    const std::filesystem::file_time_type modified = std::filesystem::last_write_time(hostFolder, error);
    if (!error && sameFolder(windowsDirectory, hostFolder, modified)) {
        if (!lookedAtLately(seconds) && lookFinished(hostFolder)) listedAt_ = seconds;
        return listing_;
    }

    valid_ = false;
    look_.reset();
    take(readDirectory(windowsDirectory));
    valid_ = true;
    directory_ = windowsDirectory;
    hostFolder_ = hostFolder;
    modified_ = modified;
    modifiedSettled_ = !error && readingStarts - modified > timeGranularity;
    listedAt_ = seconds;
    return listing_;
}

bool ListingCache::sameFolder(std::string_view windowsDirectory, const std::filesystem::path& hostFolder,
                              const std::filesystem::file_time_type& modified) const {
    return valid_ && modifiedSettled_ && modified == modified_ && windowsDirectory == directory_ &&
           hostFolder == hostFolder_;
}

bool ListingCache::lookedAtLately(double seconds) const {
    return seconds >= listedAt_ && seconds - listedAt_ < safetyInterval;
}

bool ListingCache::lookFinished(const std::filesystem::path& hostFolder) {
    // A folder that cannot be read part-way ends the look; the next call reads it whole and
    // reports why, as any other reading does.
    try {
        if (!look_) look_.emplace(hostFolder);
        if (look_->readMore(entriesPerLook_)) return false;
    } catch (const std::filesystem::filesystem_error&) {
        look_.reset();
        valid_ = false;
        return false;
    }
    take(std::move(look_->listing()));
    look_.reset();
    return true;
}

// Sorting a large folder costs several times its reading; a folder read again and found as it
// was (the once-a-second look, mostly) keeps its order.
void ListingCache::take(DirectoryListing&& read) {
    if (read == unordered_) return;
    unordered_ = read;
    listing_ = std::move(read);
    putInExplorerOrder(listing_);
}
