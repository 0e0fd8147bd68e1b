/*
 * Identifies a file's present state by device, inode, size and modification time in nanoseconds; a
 * failed stat gives a default stamp.
 */
#include "host/FileStamp.h"

#include <sys/stat.h>

FileStamp stampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    return {true, static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::uint64_t>(info.st_size),
            static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
}
