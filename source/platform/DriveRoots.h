#pragma once
// What a drive letter means where no test or host option mapped it: the one part of the drive
// map that differs between platforms (posix/DriveRoots.cpp, windows/DriveRoots.cpp).

#include <filesystem>
#include <optional>

namespace platform {
std::optional<std::filesystem::path> defaultDriveFolder(char lowerLetter); // the map's start
std::filesystem::path unmappedDriveRoot(char lowerLetter); // where a path on an unmapped letter goes
bool isDriveMapped(char letter);                           // a folder is mapped to the letter
} // namespace platform
