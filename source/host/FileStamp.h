#pragma once
// What tells one version of a file from the next: which file the name leads to, its size and
// its modification time (posix/FileStamp.cpp: stat; windows/FileStamp.cpp: the file's handle).

#include <cstdint>
#include <string>

struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0; // the volume
    std::uint64_t file = 0;   // the file on it (an inode, a Windows file index)
    std::uint64_t size = 0;
    long long modifiedNs = 0;
    bool operator==(const FileStamp& o) const {
        return exists == o.exists && device == o.device && file == o.file && size == o.size &&
               modifiedNs == o.modifiedNs;
    }
};

FileStamp stampOf(const std::string& path); // exists is false when the file cannot be read
