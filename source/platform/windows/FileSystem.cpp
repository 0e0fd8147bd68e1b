#include "platform/FileSystem.h"

#include <system_error>
#include <windows.h>

namespace platform {
namespace {
std::error_code lastError() {
    return {static_cast<int>(GetLastError()), std::system_category()};
}

std::string utf8(const wchar_t* name) {
    return std::filesystem::path(name).u8string();
}

// A link's own attributes say nothing of its target: open the target and ask it.
bool targetAttributes(const std::filesystem::path& path, DWORD& attributes) {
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

std::vector<FolderEntry> readFolder(const std::filesystem::path& folder) {
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileExW((folder / L"*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                     nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE)
        throw std::filesystem::filesystem_error("directory iterator cannot open directory", folder,
                                                lastError());
    std::vector<FolderEntry> entries;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        FolderEntry entry{utf8(found.cFileName), false, ""};
        DWORD attributes = found.dwFileAttributes;
        if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) && !targetAttributes(folder / name, attributes))
            entry.problem = lastError().message();
        entry.isFolder = entry.problem.empty() && (attributes & FILE_ATTRIBUTE_DIRECTORY);
        entries.push_back(std::move(entry));
    } while (FindNextFileW(search, &found));
    const std::error_code stopped = lastError();
    FindClose(search);
    if (stopped.value() != ERROR_NO_MORE_FILES)
        entries.push_back({"the rest of the folder", false, stopped.message()});
    return entries;
}

bool isRegularFile(const std::filesystem::path& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) && !targetAttributes(path, attributes)) return false;
    return !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void createFolder(const std::filesystem::path& path) {
    if (CreateDirectoryW(path.c_str(), nullptr)) return;
    const std::error_code failure = lastError();
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (failure.value() == ERROR_ALREADY_EXISTS && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return;
    throw std::filesystem::filesystem_error("cannot create directory", path, failure);
}
} // namespace platform
