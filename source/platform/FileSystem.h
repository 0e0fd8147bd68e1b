#pragma once
// The file-system calls the plugin's browser and image probes make, on host paths (see
// Drives.h): posix/FileSystem.cpp through std::filesystem, windows/FileSystem.cpp through
// FindFirstFileW/FindNextFileW, GetFileAttributesW and CreateDirectoryW, names in UTF-8.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {
struct FolderEntry {
    std::string name;      // UTF-8, spelled as the file system spells it
    bool isFolder = false; // links followed
    std::string problem;   // why its type could not be read (a link loop, a vanished target); empty if read
};

// A folder's entries but "." and "..", in the file system's order, read a part at a time so that a
// large folder's reading can be spread over frames. An entry that fails is kept with its problem;
// a failure part-way ends the reading with an entry "the rest of the folder" and why.
class FolderReader {
  public:
    // Throws std::filesystem::filesystem_error when the folder itself cannot be read.
    explicit FolderReader(const std::filesystem::path& folder);
    ~FolderReader();
    FolderReader(const FolderReader&) = delete;
    FolderReader& operator=(const FolderReader&) = delete;

    // Appends at most `count` entries; false once the folder has been read to its end.
    bool readMore(std::vector<FolderEntry>& entries, std::size_t count);

  private:
    struct Search; // the open search, as the platform keeps it
    std::unique_ptr<Search> search_;
};
bool isRegularFile(const std::filesystem::path& path); // links followed; false when it cannot be read
// An existing folder is no error; throws std::filesystem::filesystem_error ("cannot create directory").
void createFolder(const std::filesystem::path& path);
} // namespace platform
