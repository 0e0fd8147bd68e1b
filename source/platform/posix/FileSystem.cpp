#include "platform/FileSystem.h"

namespace platform {
std::vector<FolderEntry> readFolder(const std::filesystem::path& folder) {
    std::vector<FolderEntry> entries;
    std::filesystem::directory_iterator entry(folder);
    std::error_code error;
    // One bad entry (a link loop, a denied or vanished target) must not hide the folder's others.
    for (; entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        if (error) break;
        FolderEntry read{entry->path().filename().string(), false, ""};
        read.isFolder = entry->is_directory(error);
        if (error) read.problem = error.message();
        error.clear();
        entries.push_back(std::move(read));
    }
    if (error) entries.push_back({"the rest of the folder", false, error.message()});
    return entries;
}

bool isRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

void createFolder(const std::filesystem::path& path) {
    std::filesystem::create_directory(path);
}
} // namespace platform
