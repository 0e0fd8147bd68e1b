#include "platform/DriveRoots.h"

#include <string>

namespace platform {
// The real drives stand as they are; only a test or the host's --drive puts a folder in their place.
std::optional<std::filesystem::path> defaultDriveFolder(char) {
    return std::nullopt;
}

std::filesystem::path unmappedDriveRoot(char lowerLetter) {
    return std::filesystem::path(std::string(1, lowerLetter) + ":/");
}
} // namespace platform
