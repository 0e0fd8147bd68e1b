#pragma once
// Zip archives made to order with libzip, hostile ones included: any entry name, a unix file type
// of one's choosing (a link), and a declared size that lies about the contents.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct RawEntry {
    RawEntry(std::string name, std::string bytes, bool deflate = true,
             std::optional<std::uint32_t> unixMode = {})
        : name(std::move(name)), bytes(std::move(bytes)), deflate(deflate), unixMode(unixMode) {}

    std::string name;
    std::string bytes;
    bool deflate = true;
    std::optional<std::uint32_t> unixMode; // e.g. 0120777 for a symbolic link
};

std::string makeZip(const std::vector<RawEntry>& entries);
// Rewrites the first entry's uncompressed size in its local and central headers.
void declareFirstEntrySize(std::string& zip, std::uint32_t size);
