#pragma once
// Windows drive letters on a host without them: a map from letters to host folders,
// and the one translation of a Windows-style path into the host path that every
// file-system call uses.

#include <filesystem>
#include <string>
#include <string_view>

using DWORD = unsigned long; // GetLogicalDrives' result type

DWORD GetLogicalDrives(); // bit 0 = a:, bit 1 = b:, ... set for every mapped letter; 0 when none

namespace platform {
void mapDrive(char letter, const std::filesystem::path& hostFolder); // letters are case-insensitive
void unmapDrive(char letter);
void clearDrives();                            // no letter mapped: GetLogicalDrives() returns 0
void resetDrives();                            // the default map: c -> /
bool parseDriveMapping(std::string_view text); // "d=/some/folder" -> mapDrive; false when malformed

// "C:/img\a.png" -> "<folder of c>/img/a.png". Both separators are accepted; "." and ".." are
// resolved and never climb above the drive's root ("C:/../x" is "C:/x"). A path on an
// unmapped drive maps under a root that cannot exist, so every call on it fails cleanly.
std::filesystem::path toHostPath(std::string_view windowsPath);
} // namespace platform
