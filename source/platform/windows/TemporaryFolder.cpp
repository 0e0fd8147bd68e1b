#include "platform/TemporaryFolder.h"

#include <random>
#include <windows.h>

namespace platform {
std::filesystem::path makeTemporaryFolder(const std::string& namePrefix) {
    std::error_code error;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    if (error) return {};
    std::random_device seed;
    std::mt19937_64 random(seed());
    // CreateDirectoryW fails on a name that exists: the folder made is the caller's alone.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path folder =
            temp / std::filesystem::u8path(namePrefix + std::to_string(random() % 1000000000000ULL));
        if (CreateDirectoryW(folder.wstring().c_str(), nullptr)) return folder;
        if (GetLastError() != ERROR_ALREADY_EXISTS) return {};
    }
    return {};
}
} // namespace platform
