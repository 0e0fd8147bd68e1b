/*
 * Lists folders with a find handle that runs one entry ahead: opening the search already fills
 * found, and readMore turns found into an entry before it fetches the next. The handle doubles as
 * the state of the reading, being INVALID_HANDLE_VALUE once the folder is finished. Links are
 * resolved by opening their targets, for listings and isRegularFile alike.
 */
#include "platform/FileSystem.h"

#include <system_error>
#include <windows.h>

namespace platform {
namespace {
std::error_code lastError() {
    // Reads the calling thread's last error, so it must run before another API call can replace
    // it.
    return {static_cast<int>(GetLastError()), std::system_category()};
}

std::string utf8(const wchar_t* name) {
    return std::filesystem::path(name).u8string();
}

// A link's own attributes say nothing of its target: open the target and ask it.
bool targetAttributes(const std::filesystem::path& path, DWORD& attributes) {
    // Access 0 is enough to query attributes, and FILE_FLAG_BACKUP_SEMANTICS is required to open a
    // folder. Without FILE_FLAG_OPEN_REPARSE_POINT the call follows the link.
    HANDLE target = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (target == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool read = GetFileInformationByHandle(target, &info) != 0;
    CloseHandle(target);
    if (read) attributes = info.dwFileAttributes;
    return read;
}
} // namespace

struct FolderReader::Search {
    std::filesystem::path folder;
    HANDLE handle = INVALID_HANDLE_VALUE; // closed once the folder is read
    WIN32_FIND_DATAW found{};             // the entry found but not yet read, while the handle is open
};

FolderReader::FolderReader(const std::filesystem::path& folder) : search_(std::make_unique<Search>()) {
    search_->folder = folder;
    search_->handle = FindFirstFileExW((folder / L"*").c_str(), FindExInfoBasic, &search_->found,
                                       FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search_->handle == INVALID_HANDLE_VALUE)
        throw std::filesystem::filesystem_error("directory iterator cannot open directory", folder,
                                                lastError());
}

FolderReader::~FolderReader() {
    // readMore has already closed the handle if it reached the end or failed.
    if (search_->handle != INVALID_HANDLE_VALUE) FindClose(search_->handle);
}

bool FolderReader::readMore(std::vector<FolderEntry>& entries, std::size_t count) {
    Search& search = *search_;
    for (std::size_t read = 0; read < count && search.handle != INVALID_HANDLE_VALUE; ++read) {
        const std::wstring name = search.found.cFileName;
        // Skipped names still use up one of count, so a call may append nothing and yet return
        // true.
        if (name != L"." && name != L"..") {
            FolderEntry entry{utf8(search.found.cFileName), false, ""};
            DWORD attributes = search.found.dwFileAttributes;
            if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
                !targetAttributes(search.folder / name, attributes))
                entry.problem = lastError().message();
            // When the target cannot be read, attributes still holds the link's own flags, which
            // may include the directory bit; the problem test keeps such a link from passing as a
            // folder.
            entry.isFolder = entry.problem.empty() && (attributes & FILE_ATTRIBUTE_DIRECTORY);
            entries.push_back(std::move(entry));
        }
        if (FindNextFileW(search.handle, &search.found)) continue;
        // Taken before FindClose, which may change the last error.
        const std::error_code stopped = lastError();
        FindClose(search.handle);
        search.handle = INVALID_HANDLE_VALUE;
        if (stopped.value() != ERROR_NO_MORE_FILES)
            entries.push_back({"the rest of the folder", false, stopped.message()});
    }
    return search.handle != INVALID_HANDLE_VALUE;
}

bool isRegularFile(const std::filesystem::path& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) && !targetAttributes(path, attributes)) return false;
    return !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void createFolder(const std::filesystem::path& path) {
    if (CreateDirectoryW(path.c_str(), nullptr)) return;
    // Saved before GetFileAttributesW can overwrite it.
    const std::error_code failure = lastError();
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // A plain file of that name also gives ERROR_ALREADY_EXISTS, so the attributes must show a
    // folder before the failure is forgiven.
    if (failure.value() == ERROR_ALREADY_EXISTS && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return;
    throw std::filesystem::filesystem_error("cannot create directory", path, failure);
}
} // namespace platform
