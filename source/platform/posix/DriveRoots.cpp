#include "platform/DriveRoots.h"

#include "platform/Drives.h"

namespace platform {
std::optional<std::filesystem::path> defaultDriveFolder(char lowerLetter) {
    if (lowerLetter == 'c') return std::filesystem::path("/");
    return std::nullopt;
}

// A root that cannot exist, so every call on a path of an unmapped drive fails cleanly.
std::filesystem::path unmappedDriveRoot(char lowerLetter) {
    return std::filesystem::path("/nonexistent-drive") / std::string(1, lowerLetter);
}
} // namespace platform

DWORD GetLogicalDrives() {
    DWORD mask = 0;
    for (char letter = 'a'; letter <= 'z'; ++letter)
        if (platform::isDriveMapped(letter)) mask |= DWORD{1} << (letter - 'a');
    return mask;
}
