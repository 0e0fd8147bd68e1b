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

// The entries of a Windows-style folder, following links to read each entry's type. An entry
// that cannot be read is left out and noted; throws std::filesystem::filesystem_error only when
// the folder itself cannot be read.
DirectoryListing listDirectory(std::string_view windowsDirectory);
