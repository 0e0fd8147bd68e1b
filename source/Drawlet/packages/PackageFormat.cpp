/*
 * Converts between a layout with its image files and the bytes of one archive. Packing reads each
 * image from disk, gives it a unique entry name, rewrites the items to that name and adds the
 * layout text last, when its paths are final. Unpacking hands the archive reader a rule for names
 * and sizes, then checks the entries against each other and sorts them into layout and images. It
 * works in memory alone, and a refusal returns no package, so the caller gets all or nothing.
 */
#include "Drawlet/packages/PackageFormat.h"

#include <filesystem>
#include <map>
#include <set>

#include "Drawlet/images/ImageProbes.h"
#include "Drawlet/packages/FileNameCase.h"
#include "Drawlet/packages/TexturedItems.h"
#include "Drawlet/packages/ZipArchive.h"
#include "platform/Drives.h"
#include "platform/WindowsPath.h"
#include "safefiles/SafeFiles.h"

namespace {
constexpr std::size_t stemLimit = 48; // a numbered name still fits the name rule's 64 characters

// The shift by 20 bits divides by 1024 * 1024, so 128u * 1024u * 1024u reads "128 MiB".
std::string imagesTooLarge() {
    return "the images are larger than " + std::to_string(packageImagesLimit >> 20) + " MiB together";
}

// Two images whose names differ only in case would be one file on Windows.
std::string nameFor(std::string_view wanted, std::set<std::string>& taken) {
    std::string name(wanted);
    // A name that the package rule refuses is replaced by "image" with the old extension in lower
    // case, which then gets a number like other repeats.
    if (!checkPackageImageName(name).empty()) name = "image" + foldedFileName(platform::extensionOf(wanted));
    const std::string extension(platform::extensionOf(name));
    // The stem is cut only for numbered names: 48 characters, "-1000" and ".jpeg" make 58, within
    // the limit of 64. A second "logo.png" becomes "logo-2.png".
    const std::string stem = name.substr(0, std::min(name.size() - extension.size(), stemLimit));
    for (int n = 2; taken.count(foldedFileName(name)) != 0; ++n)
        name = stem + "-" + std::to_string(n) + extension;
    taken.insert(foldedFileName(name));
    return name;
}

// substr stops at the end of a shorter text, so that text compares unequal instead of being read
// past its end.
bool startsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

// The formats the plugin draws, known by their first bytes whatever the name says.
bool looksLikeImage(std::string_view bytes) {
    return startsWith(bytes, "\x89PNG\r\n\x1a\n") || startsWith(bytes, "\xff\xd8\xff");
}

// Called by readZip for each entry; an empty answer admits the name, and cap then holds the most
// bytes it may have. The bare folder name leaves cap alone, since readZip reads no contents for
// folders.
std::string checkEntryName(std::string_view name, std::size_t& cap) {
    if (name == packageLayoutEntry) {
        cap = layoutFileLimit;
        return "";
    }
    if (name == packageImagesFolder) return "";
    if (!startsWith(name, packageImagesFolder)) return "lies outside the images folder";
    const std::string_view file = name.substr(std::string_view(packageImagesFolder).size());
    // Images lie directly in the folder: "images/a/b.png" is refused, and so is a name with two
    // dots in a row, such as "images/a..b.png".
    if (file.find_first_of("/\\") != std::string_view::npos || file.find("..") != std::string_view::npos)
        return "leaves the images folder";
    if (std::string why = checkPackageImageName(file); !why.empty()) return "is refused: " + why;
    cap = packageImageLimit;
    return "";
}
} // namespace

std::string checkPackageImageName(std::string_view name) {
    if (std::string why = checkLayoutName(name); !why.empty()) return why;
    if (!hasImageExtension(std::string(name).c_str())) return "the name does not end in .png, .jpg or .jpeg";
    return "";
}

PackageBuild packLayout(Layout layout) {
    PackageBuild build;
    // Slot 0 is kept for the layout, whose text can be written only after the loop has renamed the
    // paths.
    std::vector<ZipEntry> entries(1);
    std::map<std::string, std::string> entryOfFile; // host path -> entry name, so a file is packed once
    std::set<std::string> taken;
    std::size_t total = 0;
    for (const auto& item : layout.items) {
        TexturePath* path = texturePathOf(*item);
        if (path == nullptr || **path == '\0') continue;
        // Normalizing makes "a/../logo.png" and "logo.png" one key, so two spellings of a file
        // share one entry.
        const std::string file = platform::toHostPath(std::string_view(*path)).lexically_normal().u8string();
        auto known = entryOfFile.find(file);
        if (known == entryOfFile.end()) {
            if (!hasImageExtension(*path)) {
                // The item keeps its path, and the package is built without this image.
                build.missing.push_back(std::string(*path) + " (not a png, jpg or jpeg file)");
                continue;
            }
            FileRead read = readRegularFile(file, packageImageLimit);
            if (!read.bytes) {
                build.missing.push_back(std::string(*path) + " (" + read.error + ")");
                continue;
            }
            total += read.bytes->size();
            if (total > packageImagesLimit) {
                build.failure = imagesTooLarge();
                return build;
            }
            // The name comes from the item's Windows-style path, not from the host path used as
            // the key.
            const std::string name = nameFor(platform::fileNameOf(std::string_view(*path)), taken);
            entries.push_back({std::string(packageImagesFolder) + name, std::move(*read.bytes), false});
            known = entryOfFile.emplace(file, entries.back().name).first;
        }
        writeFixedText(*path, known->second);
    }
    build.imageCount = entries.size() - 1;
    entries[0] = {packageLayoutEntry, writeLayoutText(layout, true), true};
    build.bytes = writeZip(entries, build.failure);
    return build;
}

// readZip first applies the rules for single entries and the overall size. What follows needs all
// entries together or their contents: repeated names, image signatures, the images' own total and
// the layout text.
PackageReading unpackLayout(std::string_view archive) {
    PackageReading reading;
    if (archive.size() > packageFileLimit) {
        reading.refusal = "the file is larger than " + std::to_string(packageFileLimit >> 20) + " MiB";
        return reading;
    }
    ZipRules rules;
    rules.entryLimit = packageImageCountLimit + 2; // the images, the layout and the images folder
    rules.totalLimit = layoutFileLimit + packageImagesLimit;
    rules.checkName = checkEntryName;
    ZipReading zip = readZip(archive, rules);
    if (!zip.refusal.empty()) {
        reading.refusal = std::move(zip.refusal);
        return reading;
    }

    Package package;
    std::optional<std::string> layoutText;
    std::set<std::string> names;
    std::size_t imagesTotal = 0;
    for (ZipEntry& entry : zip.files) {
        // "images/Logo.png" and "images/logo.png" fold to one name and are refused, since they
        // would be one file on Windows.
        if (!names.insert(foldedFileName(entry.name)).second) {
            reading.refusal = "two entries are named \"" + entry.name + "\"";
            return reading;
        }
        if (entry.name == packageLayoutEntry) {
            layoutText = std::move(entry.bytes);
            continue;
        }
        // Apart from the layout, checkEntryName lets through only names that start with the
        // folder, so the prefix is there to cut.
        std::string name = entry.name.substr(std::string_view(packageImagesFolder).size());
        if (!looksLikeImage(entry.bytes)) {
            reading.refusal = "\"" + entry.name + "\" is not a PNG or JPEG image";
            return reading;
        }
        // readZip's total covers layout and images together; without this sum the images could
        // also use the share a small layout leaves free.
        imagesTotal += entry.bytes.size();
        if (imagesTotal > packageImagesLimit) {
            reading.refusal = imagesTooLarge();
            return reading;
        }
        package.images.push_back({std::move(name), std::move(entry.bytes)});
    }
    // Checked after the loop because the layout entry may stand anywhere in the archive.
    if (!layoutText) {
        reading.refusal = "it holds no layout.json";
        return reading;
    }
    LayoutReading layout = readLayoutText(*layoutText);
    if (!layout.layout) {
        reading.refusal = "its layout cannot be read (" + layout.refusal + ")";
        return reading;
    }
    package.layout = std::move(*layout.layout);
    reading.notes = std::move(layout.notes);
    reading.package = std::move(package);
    return reading;
}
