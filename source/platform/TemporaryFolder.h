#pragma once
// A new, empty folder of the caller's own in the system's temporary folder
// (posix/TemporaryFolder.cpp: mkdtemp; windows/TemporaryFolder.cpp: CreateDirectoryW).

#include <filesystem>
#include <string>

namespace platform {
// "<temp>/<namePrefix><unique part>", made now; an empty path when none can be made.
std::filesystem::path makeTemporaryFolder(const std::string& namePrefix);
} // namespace platform
