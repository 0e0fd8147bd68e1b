#pragma once
// One folder's entries as the image browser shows them, read afresh from the file system.

#include <string>
#include <string_view>
#include <vector>

struct DirectoryListing {
    std::vector<std::string> folderNames; // sub-folders, in the order the system enumerates them
    std::vector<std::string> imageNames;  // ".png", ".jpg", ".jpeg" files (case counts), same order
};

bool isBrowsableImageName(std::string_view fileName); // extension exactly ".png", ".jpg" or ".jpeg"

// Appends the entries of a Windows-style folder to the listing, following links to read each
// entry's type. Throws std::filesystem::filesystem_error; whatever was read before stays appended.
void listDirectory(std::string_view windowsDirectory, DirectoryListing& listing);
