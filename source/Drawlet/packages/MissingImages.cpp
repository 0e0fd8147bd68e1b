/*
 * Finds items whose image file is gone and points them at files of the same name in another
 * folder. The folder is listed once into two lookups, one by exact name and one by case-folded
 * name, and each item is then matched against them. An unreadable folder ends the search before an
 * item is changed.
 */
#include "Drawlet/packages/MissingImages.h"

#include <filesystem>
#include <map>
#include <set>

#include "Drawlet/images/ImageProbes.h"
#include "Drawlet/packages/FileNameCase.h"
#include "Drawlet/packages/TexturedItems.h"
#include "platform/Drives.h"
#include "platform/FileSystem.h"
#include "platform/WindowsPath.h"

namespace {
constexpr std::size_t readPiece = 4096;

// An item with an empty path has no image chosen and does not count as missing.
bool isMissing(const TexturePath* path) {
    return path != nullptr && (*path)[0] != '\0' && !fileExists(*path);
}
} // namespace

std::vector<std::string> missingImageNames(const std::vector<std::shared_ptr<CanvasItem>>& items) {
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const auto& item : items) {
        const TexturePath* path = texturePathOf(*item);
        if (!isMissing(path)) continue;
        std::string name(platform::fileNameOf(std::string_view(*path)));
        // The set only filters repeats; the vector keeps the order of the items.
        if (seen.insert(name).second) names.push_back(std::move(name));
    }
    return names;
}

Relinking relinkMissingImages(const std::vector<std::shared_ptr<CanvasItem>>& items,
                              const std::string& folder) {
    Relinking relinking;
    std::vector<platform::FolderEntry> entries;
    try {
        platform::FolderReader reader(platform::toHostPath(folder));
        while (reader.readMore(entries, readPiece)) {
        }
    } catch (const std::exception& error) {
        relinking.failure = error.what();
        return relinking;
    }
    std::set<std::string> exact;
    std::map<std::string, std::string> anyCase;
    for (const platform::FolderEntry& entry : entries) {
        if (entry.isFolder || !entry.problem.empty()) continue;
        exact.insert(entry.name);
        // emplace keeps the first entry: where a folder holds both "Logo.png" and "LOGO.png", the
        // one listed first answers for other spellings.
        anyCase.emplace(foldedFileName(entry.name), entry.name);
    }
    for (const auto& item : items) {
        TexturePath* path = texturePathOf(*item);
        if (!isMissing(path)) continue;
        const std::string name(platform::fileNameOf(std::string_view(*path)));
        std::string relinked;
        if (auto found = exact.find(name); found != exact.end())
            relinked = platform::joinPath(folder, *found);
        else if (auto other = anyCase.find(foldedFileName(name)); other != anyCase.end())
            relinked = platform::joinPath(folder, other->second);
        // A file that was found but whose path does not fit the field also counts as missing, and
        // the old path is kept whole rather than cut.
        if (relinked.empty() || relinked.size() >= TexturePath::capacity) {
            ++relinking.stillMissing;
            continue;
        }
        writeFixedText(*path, relinked);
        relinking.relinked.push_back(item);
    }
    return relinking;
}
