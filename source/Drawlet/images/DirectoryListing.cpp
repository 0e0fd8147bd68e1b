#include "Drawlet/images/DirectoryListing.h"

#include <algorithm>

#include "platform/Drives.h"
#include "platform/ExplorerOrder.h"
#include "platform/FileSystem.h"
#include "platform/WindowsPath.h"

bool isBrowsableImageName(std::string_view fileName) {
    const std::string_view extension = platform::extensionOf(fileName);
    return platform::equalsIgnoringCase(extension, ".png") ||
           platform::equalsIgnoringCase(extension, ".jpg") ||
           platform::equalsIgnoringCase(extension, ".jpeg");
}

DirectoryListing readDirectory(std::string_view windowsDirectory) {
    DirectoryListing listing;
    for (platform::FolderEntry& entry : platform::readFolder(platform::toHostPath(windowsDirectory))) {
        if (!entry.problem.empty())
            listing.unreadableEntries.push_back(entry.name + " (" + entry.problem + ")");
        else if (entry.isFolder)
            listing.folderNames.push_back(std::move(entry.name));
        else if (isBrowsableImageName(entry.name))
            listing.imageNames.push_back(std::move(entry.name));
    }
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
