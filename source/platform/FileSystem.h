#pragma once
// The file-system calls the plugin's browser and image probes make, on host paths (see
// Drives.h): posix/FileSystem.cpp through std::filesystem, windows/FileSystem.cpp through
// FindFirstFileW/FindNextFileW, GetFileAttributesW and CreateDirectoryW, names in UTF-8.

#include <filesystem>
#include <string>
#include <vector>

namespace platform {
struct FolderEntry {
    std::string name;      // UTF-8, spelled as the file system spells it
    bool isFolder = false; // links followed
    std::string problem;   // why its type could not be read (a link loop, a vanished target); empty if read
};

// A folder's entries but "." and "..", in the file system's order. An entry that fails is kept with
// its problem; a failure part-way ends the list with an entry "the rest of the folder" and why.
// Throws std::filesystem::filesystem_error when the folder itself cannot be read.
std::vector<FolderEntry> readFolder(const std::filesystem::path& folder);
bool isRegularFile(const std::filesystem::path& path); // links followed; false when it cannot be read
// An existing folder is no error; throws std::filesystem::filesystem_error ("cannot create directory").
void createFolder(const std::filesystem::path& path);
} // namespace platform
