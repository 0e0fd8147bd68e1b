/*
 * Lists folders through a directory_iterator kept between calls, so each readMore goes on where
 * the last one stopped. Failures on single entries are collected through error codes, while
 * opening a folder or creating one throws.
 */
#include "platform/FileSystem.h"

namespace platform {
struct FolderReader::Search {
    std::filesystem::directory_iterator next; // the end iterator once the folder is read
};

FolderReader::FolderReader(const std::filesystem::path& folder)
    : search_(std::make_unique<Search>(Search{std::filesystem::directory_iterator(folder)})) {}

// Defined here, where Search is complete, because unique_ptr needs the whole type to delete it.
FolderReader::~FolderReader() = default;

bool FolderReader::readMore(std::vector<FolderEntry>& entries, std::size_t count) {
    std::filesystem::directory_iterator& next = search_->next;
    std::error_code error;
    // One bad entry (a link loop, a denied or vanished target) must not hide the folder's others.
    for (std::size_t read = 0; read < count && next != std::filesystem::directory_iterator(); ++read) {
        FolderEntry entry{next->path().filename().string(), false, ""};
        entry.isFolder = next->is_directory(error);
        if (error) entry.problem = error.message();
        error.clear();
        entries.push_back(std::move(entry));
        next.increment(error);
        if (error) {
            entries.push_back({"the rest of the folder", false, error.message()});
            next = std::filesystem::directory_iterator();
        }
    }
    return next != std::filesystem::directory_iterator();
}

bool isRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

void createFolder(const std::filesystem::path& path) {
    // Throws when the parent is missing, since only the last level is made; for an existing folder
    // it just returns false.
    std::filesystem::create_directory(path);
}
} // namespace platform
