#include "Drawlet/images/DirectoryListing.h"

#include <filesystem>

#include "platform/Drives.h"
#include "platform/WindowsPath.h"

bool isBrowsableImageName(std::string_view fileName) {
    const std::string_view extension = platform::extensionOf(fileName);
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

void listDirectory(std::string_view windowsDirectory, DirectoryListing& listing) {
    for (const auto& entry : std::filesystem::directory_iterator(platform::toHostPath(windowsDirectory))) {
        std::string name = entry.path().filename().string();
        if (entry.is_directory())
            listing.folderNames.push_back(std::move(name));
        else if (isBrowsableImageName(name))
            listing.imageNames.push_back(std::move(name));
    }
}
