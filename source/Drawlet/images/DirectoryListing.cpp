#include "Drawlet/images/DirectoryListing.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/Drives.h"
#include "platform/ExplorerOrder.h"
#include "platform/WindowsPath.h"

bool isBrowsableImageName(std::string_view fileName) {
    const std::string_view extension = platform::extensionOf(fileName);
    return platform::equalsIgnoringCase(extension, ".png") ||
           platform::equalsIgnoringCase(extension, ".jpg") ||
           platform::equalsIgnoringCase(extension, ".jpeg");
}

DirectoryListing readDirectory(std::string_view windowsDirectory) {
    DirectoryListing listing;
    std::filesystem::directory_iterator entries(platform::toHostPath(windowsDirectory));
    std::error_code error;
    // One bad entry (a link loop, a denied or vanished target) must not hide the folder's others.
    for (; entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        if (error) break;
        std::string name = entries->path().filename().string();
        const bool isFolder = entries->is_directory(error);
        if (error) {
            listing.unreadableEntries.push_back(name + " (" + error.message() + ")");
            error.clear();
            continue;
        }
        if (isFolder)
            listing.folderNames.push_back(std::move(name));
        else if (isBrowsableImageName(name))
            listing.imageNames.push_back(std::move(name));
    }
    if (error) listing.unreadableEntries.push_back("the rest of the folder (" + error.message() + ")");
    return listing;
}

void putInExplorerOrder(DirectoryListing& listing) {
    std::sort(listing.folderNames.begin(), listing.folderNames.end(), platform::comesBeforeInExplorer);
    std::sort(listing.imageNames.begin(), listing.imageNames.end(), platform::comesBeforeInExplorer);
}

DirectoryListing listDirectory(std::string_view windowsDirectory) {
    DirectoryListing listing = readDirectory(windowsDirectory);
    putInExplorerOrder(listing);
    return listing;
}

bool operator==(const DirectoryListing& left, const DirectoryListing& right) {
    return left.folderNames == right.folderNames && left.imageNames == right.imageNames &&
           left.unreadableEntries == right.unreadableEntries;
}
