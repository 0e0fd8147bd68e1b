#pragma once
// Windows drive letters: a map from letters to host folders (on Linux the only drives there
// are; on Windows a stand-in over a real drive, for tests and the host's --drive), and the one
// translation of a Windows-style UTF-8 path into the path that every file-system call uses.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// GetLogicalDrives and DWORD: from the platform's own folder (posix/ or windows/).
#include "WindowsApi.h"

namespace platform {
void mapDrive(char letter, const std::filesystem::path& hostFolder); // letters are case-insensitive
void unmapDrive(char letter);
void clearDrives();                            // no letter mapped (Linux: GetLogicalDrives() returns 0)
void resetDrives();                            // the default map: Linux c -> /, Windows none
bool parseDriveMapping(std::string_view text); // "d=/some/folder" -> mapDrive; false when malformed

// "C:/img\a.png" -> "<folder of c>/img/a.png". Both separators are accepted; "." and ".." are
// resolved and never climb above the drive's root ("C:/../x" is "C:/x"). A path on an
// unmapped drive is, on Windows, on the real drive; on Linux under a root that cannot exist,
// so every call on it fails cleanly.
std::filesystem::path toHostPath(std::string_view windowsPath);
// The other way: "<folder of c>/img/a" -> "C:/img\a", through the drive whose folder holds the path
// most closely (on Windows an unmapped letter is its real drive). None when no drive holds it.
std::optional<std::string> windowsPathOf(const std::filesystem::path& hostPath);
} // namespace platform
