#pragma once
// Zip archives held in memory, through libzip. Writing stores each entry as given (compressed or
// not); reading trusts nothing in the archive: every entry's name goes past the caller's rules,
// links and other special entries, encrypted entries and unknown methods are refused, and each
// entry is read to at most its cap, so a size the archive understates (a zip bomb) costs no more
// than the cap before it is refused.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct ZipEntry {
    std::string name;      // the entry's path in the archive, '/' separated
    std::string bytes;     // its uncompressed contents
    bool compress = false; // deflate it; otherwise stored as it is
};

struct ZipRules {
    std::size_t entryLimit = 0; // entries in the archive, folders included
    std::size_t totalLimit = 0; // the sum of the files' uncompressed sizes
    // Empty when an entry of that name may be read, and its cap set; else why the archive is refused.
    std::function<std::string(std::string_view name, std::size_t& cap)> checkName;
};

struct ZipReading {
    std::vector<ZipEntry> files; // in archive order, folders left out; empty when refused
    std::string refusal;         // why the archive was refused, one short clause; empty if read
};

ZipReading readZip(std::string_view archive, const ZipRules& rules);
// The archive's bytes; an empty text and the reason in failure when it could not be made.
std::string writeZip(const std::vector<ZipEntry>& entries, std::string& failure);
