#pragma once
// Windows-style narrow paths ("C:/Users\Public") taken apart and put together the way Windows
// does it, on any host: both '/' and '\' separate, "c:" is a drive prefix. Every result but
// joinPath is a view into the text passed in.

#include <string>
#include <string_view>

namespace platform {
bool isPathSeparator(char c);                          // '/' or '\'
std::string_view drivePrefixOf(std::string_view path); // "c:" of "c:/a"; empty without one
std::string_view rootOf(std::string_view path);        // drive prefix plus the separators after it
std::string_view fileNameOf(std::string_view path);    // last element; empty after a trailing separator
std::string_view parentOf(std::string_view path);      // without its last element; a root is its own parent
std::string_view extensionOf(std::string_view path);   // ".png" of "a.png"; empty for ".png", ".", ".."
// dir + '\' + name; no backslash when dir is empty, a drive prefix alone, or ends in a separator.
std::string joinPath(std::string_view directory, std::string_view name);
} // namespace platform
