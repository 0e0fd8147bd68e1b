#pragma once
// One folder's entries as the image browser shows them, read afresh from the file system.

#include <string>
#include <string_view>
#include <vector>

struct DirectoryListing {
    std::vector<std::string> folderNames;       // sub-folders, in Explorer's order
    std::vector<std::string> imageNames;        // ".png", ".jpg", ".jpeg" files in any case, same order
    std::vector<std::string> unreadableEntries; // "name (reason)" of each entry whose type could not be read
};

bool isBrowsableImageName(std::string_view fileName); // extension ".png", ".jpg" or ".jpeg", any case

// The entries of a Windows-style folder (platform::readFolder), links followed to read each entry's type, in
// the order the file system gives them. An entry that cannot be read is left out and noted; throws
// std::filesystem::filesystem_error only when the folder itself cannot be read.
DirectoryListing readDirectory(std::string_view windowsDirectory);
void putInExplorerOrder(DirectoryListing& listing); // folders and images each in Explorer's order
// readDirectory, then putInExplorerOrder.
DirectoryListing listDirectory(std::string_view windowsDirectory);
bool operator==(const DirectoryListing& left, const DirectoryListing& right); // the same entries, same order
