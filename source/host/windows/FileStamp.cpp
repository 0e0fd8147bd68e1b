/*
 * Builds a file's stamp from the volume serial number, file index, size and last write time, all
 * read through one handle; a file that cannot be opened or queried gives a default stamp.
 */
#include "host/FileStamp.h"

#include <filesystem>
#include <windows.h>

FileStamp stampOf(const std::string& path) {
    // Opened for nothing but its attributes, sharing everything: a build may be writing it.
    HANDLE file = CreateFileW(std::filesystem::u8path(path).wstring().c_str(), 0,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    BY_HANDLE_FILE_INFORMATION info{};
    const bool read = GetFileInformationByHandle(file, &info) != 0;
    CloseHandle(file);
    if (!read) return {};
    // Widened before the shift, since shifting a 32-bit value by 32 is undefined: high 1 and low 2
    // give 4294967298.
    const auto join = [](DWORD high, DWORD low) { return (std::uint64_t{high} << 32) | low; };
    const std::uint64_t ticks = join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime);
    return {true, info.dwVolumeSerialNumber, join(info.nFileIndexHigh, info.nFileIndexLow),
            join(info.nFileSizeHigh, info.nFileSizeLow), static_cast<long long>(ticks) * 100};
}
