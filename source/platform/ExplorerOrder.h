#pragma once
// File names in the order Windows Explorer shows them: letters compared without case, and runs
// of digits compared as numbers, so "folder_6" comes before "folder_20".

#include <string_view>

namespace platform {
bool comesBeforeInExplorer(std::string_view left, std::string_view right); // a strict weak order
bool equalsIgnoringCase(std::string_view left, std::string_view right);    // ASCII letters only
} // namespace platform
