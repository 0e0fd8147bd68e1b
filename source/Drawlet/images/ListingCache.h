#pragma once
// A folder's listing kept from frame to frame, so an open browser does not read a folder of
// thousands of entries on every frame, yet shows a created, removed or renamed entry on the next.

#include <filesystem>
#include <string>
#include <string_view>

#include "Drawlet/images/DirectoryListing.h"

class ListingCache {
  public:
    // The listing of the Windows-style folder as it stands now. The folder is read again when
    // the path, the host folder its drive maps to or the folder's modification time differs
    // from the last reading; while the modification time is too recent to be trusted; and once
    // a second (by the UI clock, in seconds) for what a modification time does not show.
    // Throws as readDirectory does; a folder that failed is read again on the next call.
    const DirectoryListing& listing(std::string_view windowsDirectory, double seconds);

  private:
    bool stillCurrent(std::string_view windowsDirectory, const std::filesystem::path& hostFolder,
                      const std::filesystem::file_time_type& modified, double seconds) const;

    bool valid_ = false;
    std::string directory_;
    std::filesystem::path hostFolder_;
    std::filesystem::file_time_type modified_{};
    bool modifiedSettled_ = false; // the folder's time was older than its file system's granularity
    double listedAt_ = 0;
    DirectoryListing unordered_; // the last reading as the file system gave it
    DirectoryListing listing_;   // the same in Explorer's order
};
