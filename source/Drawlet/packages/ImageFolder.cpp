/*
 * Puts a package's images into one folder on disk and returns the path by which items can name
 * each of them. The folder's own item path is settled first, because without a usable one nothing
 * may be created. Each image then tries its own name and numbered ones until it meets a free name
 * or a file with equal bytes. New files are recorded as they are written and removed again unless
 * the whole batch succeeds.
 */
#include "Drawlet/packages/ImageFolder.h"

#include <set>

#include "Drawlet/packages/FileNameCase.h"
#include "Drawlet/packages/TexturedItems.h"
#include "platform/Drives.h"
#include "platform/WindowsPath.h"
#include "safefiles/SafeFiles.h"

namespace fs = std::filesystem;

namespace {
// "logo.png" stays as it is for n = 1 and becomes "logo-2.png" for n = 2.
std::string numbered(const std::string& name, int n) {
    const std::string extension(platform::extensionOf(name));
    return n == 1 ? name
                  : name.substr(0, name.size() - extension.size()) + "-" + std::to_string(n) + extension;
}

bool holds(const fs::path& file, const std::string& bytes) {
    const FileRead read = readRegularFile(file.u8string(), bytes.size());
    return read.bytes && *read.bytes == bytes;
}

// Removes what this placement wrote when a later image fails.
struct Rollback {
    std::vector<fs::path> written;
    // Stays false on an early return, so the destructor then deletes the files listed.
    bool keep = false;
    ~Rollback() {
        if (keep) return;
        std::error_code ignored;
        for (const fs::path& file : written)
            fs::remove(file, ignored);
    }
};
} // namespace

ImagePlacement placeImages(const std::vector<PackedImage>& images, const fs::path& dataFolder) {
    ImagePlacement placement;
    const fs::path folder = dataFolder / "images";
    const std::string itemFolder = platform::windowsPathOf(folder).value_or("");
    if (itemFolder.empty()) {
        placement.failure =
            "the data folder " + dataFolder.u8string() + " lies on no drive an item path can name";
        return placement;
    }
    // The longest name a numbered image can get, with room for its number.
    const std::size_t longestName = 64 + 8;
    if (platform::joinPath(itemFolder, std::string(longestName, 'x')).size() >= TexturePath::capacity) {
        placement.failure = "the data folder's path is too long for an image path";
        return placement;
    }
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        placement.failure = "cannot make " + folder.u8string() + ": " + error.message();
        return placement;
    }

    Rollback rollback;
    std::set<std::string> claimed; // names taken by this package's images, in Windows' case-blind sense
    for (const PackedImage& image : images) {
        for (int n = 1;; ++n) {
            const std::string name = numbered(image.name, n);
            // A numbered name can meet another image's own: if "logo.png" had to become
            // "logo-2.png", the package's real "logo-2.png" moves on to "logo-2-2.png".
            if (claimed.count(foldedFileName(name)) != 0) continue;
            const fs::path file = folder / fs::u8path(name);
            // The link itself is looked at, not its target, so a link that leads nowhere still
            // counts as a taken name.
            const bool taken = fs::exists(fs::symlink_status(file, error));
            if (taken && !holds(file, image.bytes)) continue;
            if (!taken) {
                if (std::string failed = writeFileAtomically(file.u8string(), image.bytes); !failed.empty()) {
                    placement.pathOf.clear();
                    placement.failure = file.u8string() + ": " + failed;
                    return placement;
                }
                // Only files made here are listed; one that was found with equal bytes must
                // survive a rollback.
                rollback.written.push_back(file);
            }
            claimed.insert(foldedFileName(name));
            placement.pathOf[image.name] = platform::joinPath(itemFolder, name);
            break;
        }
    }
    rollback.keep = true;
    return placement;
}
