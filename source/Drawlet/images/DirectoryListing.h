#pragma once
// One folder's entries as the image browser shows them, read afresh from the file system.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"

struct DirectoryListing {
    std::vector<std::string> folderNames;       // sub-folders, in Explorer's order
    std::vector<std::string> imageNames;        // ".png", ".jpg", ".jpeg" files in any case, same order
    std::vector<std::string> unreadableEntries; // "name (reason)" of each entry whose type could not be read
};

bool isBrowsableImageName(std::string_view fileName); // extension ".png", ".jpg" or ".jpeg", any case

// A host folder's entries sorted into a listing as they are read (platform::FolderReader), links followed
// to read each entry's type, in the order the file system gives them. An entry that cannot be read is
// left out and noted.
class DirectoryReading {
  public:
    // Throws std::filesystem::filesystem_error when the folder itself cannot be read.
    explicit DirectoryReading(const std::filesystem::path& hostFolder);
    bool readMore(std::size_t entryCount); // false once the whole folder is in the listing
    DirectoryListing& listing() { return listing_; }
    std::size_t entriesRead() const { return entriesRead_; } // listed, skipped and unreadable alike

  private:
    platform::FolderReader reader_;
    std::vector<platform::FolderEntry> entries_; // the part just read, kept to reuse its memory
    DirectoryListing listing_;
    std::size_t entriesRead_ = 0;
};

// The whole reading of a Windows-style folder at once (see DirectoryReading).
DirectoryListing readDirectory(std::string_view windowsDirectory);
void putInExplorerOrder(DirectoryListing& listing); // folders and images each in Explorer's order
// readDirectory, then putInExplorerOrder.
DirectoryListing listDirectory(std::string_view windowsDirectory);
bool operator==(const DirectoryListing& left, const DirectoryListing& right); // the same entries, same order
