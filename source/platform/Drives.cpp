#include "platform/Drives.h"

#include <array>
#include <cctype>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/DriveRoots.h"
#include "platform/WindowsPath.h"

namespace {
constexpr std::size_t letterCount = 26;

std::array<std::optional<std::filesystem::path>, letterCount> makeDefaultMap() {
    std::array<std::optional<std::filesystem::path>, letterCount> map{};
    for (char letter = 'a'; letter <= 'z'; ++letter)
        map[static_cast<std::size_t>(letter - 'a')] = platform::defaultDriveFolder(letter);
    return map;
}

auto& driveMap() {
    static auto map = makeDefaultMap();
    return map;
}

std::optional<std::size_t> letterIndex(char letter) {
    const int lower = std::tolower(static_cast<unsigned char>(letter));
    if (lower < 'a' || lower > 'z') return std::nullopt;
    return static_cast<std::size_t>(lower - 'a');
}

// The part after a drive's root with "." and ".." resolved as Windows does: ".." at the root
// stays at the root, so no path reaches outside the folder its drive is mapped to.
std::filesystem::path resolveBelowRoot(std::string_view rest) {
    std::vector<std::string_view> parts;
    while (!rest.empty()) {
        const std::size_t end = rest.find('/');
        const std::string_view part = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::filesystem::path resolved;
    // Names are UTF-8: on Windows a path made from a plain string would read them in the ANSI code page.
    for (std::string_view part : parts)
        resolved /= std::filesystem::u8path(part);
    return resolved;
}
// A path as text with '/' alone between its parts and one at its end, so that a folder's text
// starts every path inside it.
std::string folderText(const std::filesystem::path& path) {
    std::string text = path.lexically_normal().u8string();
    for (char& c : text)
        if (c == '\\') c = '/';
    if (text.empty() || text.back() != '/') text += '/';
    return text;
}

// A drive prefix ("c:") is the same in either case.
bool holds(const std::string& folder, const std::string& path) {
    if (folder.size() > path.size()) return false;
    const std::size_t prefix = folder.size() >= 2 && folder[1] == ':' ? 2 : 0;
    for (std::size_t i = 0; i < prefix; ++i)
        if (std::tolower(static_cast<unsigned char>(folder[i])) !=
            std::tolower(static_cast<unsigned char>(path[i])))
            return false;
    return path.compare(prefix, folder.size() - prefix, folder, prefix, std::string::npos) == 0;
}
} // namespace

namespace platform {
bool isDriveMapped(char letter) {
    const auto index = letterIndex(letter);
    return index && driveMap()[*index];
}

void mapDrive(char letter, const std::filesystem::path& hostFolder) {
    if (auto index = letterIndex(letter)) driveMap()[*index] = hostFolder;
}

void unmapDrive(char letter) {
    if (auto index = letterIndex(letter)) driveMap()[*index].reset();
}

void clearDrives() {
    driveMap().fill(std::nullopt);
}

void resetDrives() {
    driveMap() = makeDefaultMap();
}

bool parseDriveMapping(std::string_view text) {
    if (text.size() < 3 || text[1] != '=' || !letterIndex(text[0])) return false;
    mapDrive(text[0], std::filesystem::u8path(text.substr(2)));
    return true;
}

std::filesystem::path toHostPath(std::string_view windowsPath) {
    std::string hostText(windowsPath);
    for (char& c : hostText)
        if (c == '\\') c = '/';
    const std::string_view drive = drivePrefixOf(windowsPath);
    if (drive.empty()) return std::filesystem::u8path(hostText);
    const std::size_t index = *letterIndex(drive[0]);
    const auto& folder = driveMap()[index];
    const std::filesystem::path base = folder ? *folder : unmappedDriveRoot(static_cast<char>('a' + index));
    const std::filesystem::path rest =
        resolveBelowRoot(std::string_view(hostText).substr(rootOf(windowsPath).size()));
    return rest.empty() ? base : base / rest;
}

std::optional<std::string> windowsPathOf(const std::filesystem::path& hostPath) {
    const std::string path = folderText(hostPath);
    std::optional<char> drive;
    std::size_t driveFolderLength = 0;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        const auto& mapped = driveMap()[static_cast<std::size_t>(letter - 'a')];
        const std::string folder = folderText(mapped ? *mapped : unmappedDriveRoot(letter));
        if (holds(folder, path) && (!drive || folder.size() > driveFolderLength)) {
            drive = letter;
            driveFolderLength = folder.size();
        }
    }
    if (!drive) return std::nullopt;
    std::string rest = path.substr(driveFolderLength);
    if (!rest.empty()) rest.pop_back(); // the separator folderText put at the end
    for (char& c : rest)
        if (c == '/') c = '\\';
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(*drive)))) + ":/" + rest;
}
} // namespace platform
