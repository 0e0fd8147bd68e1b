#pragma once
// Files by the platform's own rules: where a user's application data and pictures live, and a C
// stream opened on a path that may hold any Unicode name (posix/UserFolders.cpp,
// windows/UserFolders.cpp).

#include <cstdio>
#include <filesystem>

namespace platform {
// Linux: $XDG_DATA_HOME, else $HOME/.local/share; Windows: %APPDATA%. Empty when unset.
std::filesystem::path userDataHome();
// Linux: the XDG pictures directory (user-dirs.dirs, read by GLib); Windows: the known folder
// Pictures. Empty when the user has none; it may name a folder that does not exist.
std::filesystem::path userPicturesFolder();
std::FILE* openFile(const std::filesystem::path& path, const char* mode); // fopen's modes; null when it fails
} // namespace platform
