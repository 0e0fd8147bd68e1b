/*
 * Splits a folder's entries by kind into three lists, batch by batch, and orders the names in a
 * separate step. A caller can therefore show a part early, or compare two unsorted readings before
 * paying for a sort.
 */
#include "Drawlet/images/DirectoryListing.h"

#include <algorithm>
#include <limits>
#include <utility>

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

DirectoryReading::DirectoryReading(const std::filesystem::path& hostFolder) : reader_(hostFolder) {}

bool DirectoryReading::readMore(std::size_t entryCount) {
    // Names of the previous part were moved out, so its entries must not be sorted or counted
    // again.
    entries_.clear();
    const bool more = reader_.readMore(entries_, entryCount);
    entriesRead_ += entries_.size();
    for (platform::FolderEntry& entry : entries_) {
        // The problem is tested first, so an entry of unknown type is not taken for an image by
        // its name.
        if (!entry.problem.empty())
            listing_.unreadableEntries.push_back(entry.name + " (" + entry.problem + ")");
        else if (entry.isFolder)
            listing_.folderNames.push_back(std::move(entry.name));
        else if (isBrowsableImageName(entry.name))
            listing_.imageNames.push_back(std::move(entry.name));
    }
    return more;
}

DirectoryListing readDirectory(std::string_view windowsDirectory) {
    DirectoryReading reading(platform::toHostPath(windowsDirectory));
    while (reading.readMore(std::numeric_limits<std::size_t>::max())) {
    }
    // listing() gives a reference to a member, so without the move all three lists would be
    // copied.
    return std::move(reading.listing());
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
    // Order counts: the same names in another order are unequal, so compare listings that were
    // ordered alike.
    return left.folderNames == right.folderNames && left.imageNames == right.imageNames &&
           left.unreadableEntries == right.unreadableEntries;
}
