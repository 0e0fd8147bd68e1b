/*
 * Takes path text apart by position, without asking the file system. The root is measured first
 * and then acts as a floor: the backward scans for the last element and its separators stop there,
 * so no cut lands inside the root.
 */
#include "platform/WindowsPath.h"

namespace platform {
namespace {
bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Where the last element starts: right after the last separator that is not part of the root.
std::size_t fileNameStart(std::string_view path) {
    const std::size_t rootLength = rootOf(path).size();
    std::size_t start = path.size();
    while (start > rootLength && !isPathSeparator(path[start - 1]))
        --start;
    return start;
}
} // namespace

bool isPathSeparator(char c) {
    return c == '/' || c == '\\';
}

std::string_view drivePrefixOf(std::string_view path) {
    if (path.size() >= 2 && isAsciiLetter(path[0]) && path[1] == ':') return path.substr(0, 2);
    return {};
}

std::string_view rootOf(std::string_view path) {
    std::size_t length = drivePrefixOf(path).size();
    while (length < path.size() && isPathSeparator(path[length]))
        ++length;
    return path.substr(0, length);
}

std::string_view fileNameOf(std::string_view path) {
    return path.substr(fileNameStart(path));
}

std::string_view parentOf(std::string_view path) {
    const std::size_t rootLength = rootOf(path).size();
    if (rootLength == path.size()) return path;
    std::size_t end = fileNameStart(path);
    // Drops the separators before the last element, but none of the root's: "C:/a//b" gives
    // "C:/a", and "C:/a" gives "C:/".
    while (end > rootLength && isPathSeparator(path[end - 1]))
        --end;
    return path.substr(0, end);
}

std::string_view extensionOf(std::string_view path) {
    const std::string_view name = fileNameOf(path);
    if (name == "." || name == "..") return {};
    const std::size_t dot = name.rfind('.');
    // Only the last dot counts: "a.tar.gz" gives ".gz", and "a." gives ".".
    if (dot == std::string_view::npos || dot == 0) return {};
    return name.substr(dot);
}

std::string joinPath(std::string_view directory, std::string_view name) {
    std::string joined(directory);
    // A separator after a bare "c:" would turn a drive-relative path into one from the root.
    const bool needsSeparator =
        !directory.empty() && directory != drivePrefixOf(directory) && !isPathSeparator(directory.back());
    if (needsSeparator) joined += '\\';
    joined += name;
    return joined;
}
} // namespace platform
