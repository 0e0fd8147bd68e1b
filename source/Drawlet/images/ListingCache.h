#pragma once
// A folder's listing kept from frame to frame, so an open browser does not read a folder of
// thousands of entries on every frame, yet shows a created, removed or renamed entry on the next.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Drawlet/images/DirectoryListing.h"

class ListingCache {
  public:
    // Entries a frame reads of a quiet folder's once-a-second reading: about half a millisecond's work.
    static constexpr std::size_t defaultEntriesPerLook = 1024;
    explicit ListingCache(std::size_t entriesPerLook = defaultEntriesPerLook)
        : entriesPerLook_(entriesPerLook) {}

    // The listing of the Windows-style folder as it stands now. The folder is read again, whole,
    // when the path, the host folder its drive maps to or the folder's modification time differs
    // from the last reading, and while the modification time is too recent to be trusted. Once a
    // second (by the UI clock, in seconds) it is also read for what a modification time does not
    // show; that reading takes `entriesPerLook` entries a call, so a large folder costs no frame
    // more than that, and shows what it found when it is complete.
    // Throws as readDirectory does; a folder that failed is read again on the next call.
    const DirectoryListing& listing(std::string_view windowsDirectory, double seconds);

  private:
    bool sameFolder(std::string_view windowsDirectory, const std::filesystem::path& hostFolder,
                    const std::filesystem::file_time_type& modified) const;
    bool lookedAtLately(double seconds) const;
    // Reads on with the once-a-second reading; true once it is complete and its result taken.
    bool lookFinished(const std::filesystem::path& hostFolder);
    void take(DirectoryListing&& read);

    std::size_t entriesPerLook_;
    bool valid_ = false;
    std::string directory_;
    std::filesystem::path hostFolder_;
    std::filesystem::file_time_type modified_{};
    bool modifiedSettled_ = false; // the folder's time was older than its file system's granularity
    double listedAt_ = 0;
    std::optional<DirectoryReading> look_; // the once-a-second reading under way
    DirectoryListing unordered_;           // the last reading as the file system gave it
    DirectoryListing listing_;             // the same in Explorer's order
};
