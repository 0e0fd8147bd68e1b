/*
 * Carries layouts between the open session and package files, and repairs items whose images are
 * gone. Export takes the session's text, reads it back as a separate layout, packs that and writes
 * the archive. Import runs the other way: it reads the whole archive, places its images on disk,
 * points the items at them and hands the layout to the session as text. Each operation stops at
 * its first failure and ends in one reported line. Change notices from the plugin's items raise a
 * flag that lets the user be offered a search for missing images.
 */
#include "Drawlet/packages/LayoutPackages.h"

#include <filesystem>

#include "Drawlet/Drawlet.h"
#include "Drawlet/canvas/ItemKinds.h"
#include "Drawlet/layouts/LayoutSession.h"
#include "Drawlet/packages/ImageFolder.h"
#include "Drawlet/packages/MissingImages.h"
#include "Drawlet/packages/PackageFormat.h"
#include "Drawlet/packages/TexturedItems.h"
#include "platform/Drives.h"
#include "pluginsdk/CVarManagerWrapper.h"
#include "pluginsdk/GameWrapper.h"
#include "safefiles/SafeFiles.h"

namespace fs = std::filesystem;

namespace {
constexpr std::string_view importChange = "Import"; // the name the layout session gives its imports

std::string joined(const std::vector<std::string>& texts) {
    std::string line;
    for (const std::string& text : texts)
        line += (line.empty() ? "" : ", ") + text;
    return line;
}

// visitKind gives the item's concrete kind, which makes the static cast valid. The compile-time
// test drops the call for kinds without an image, so loadTexture need not accept them.
void loadImage(Drawlet& plugin, const std::shared_ptr<CanvasItem>& item) {
    visitKind(*item, [&](auto& kind) {
        using Kind = std::remove_reference_t<decltype(kind)>;
        if constexpr (KindTraits<Kind>::hasImage) plugin.loadTexture(std::static_pointer_cast<Kind>(item));
    });
}

// Gives an empty path when there is no game wrapper; callers test for that before they build on
// the result.
fs::path dataFolderOf(const Drawlet& plugin) {
    return plugin.gameWrapper ? fs::u8path(plugin.gameWrapper->GetDataFolder()) : fs::path();
}
} // namespace

// The plugin's change list refers to this object from here until the destructor, so the plugin
// must outlive it.
LayoutPackages::LayoutPackages(Drawlet& plugin) : plugin_(plugin) {
    plugin_.itemChanges.subscribe(*this);
}

LayoutPackages::~LayoutPackages() {
    plugin_.itemChanges.unsubscribe(*this);
}

void LayoutPackages::report(const std::string& line, bool console) {
    status = line;
    if (console) plugin_.cvarManager->log(line);
}

// Works on a copy from start to end, so packing can rename image paths while the items on the
// canvas keep theirs. The file is written only once the archive is complete in memory.
void LayoutPackages::exportPackage(const std::string& packagePath) {
    if (packagePath.empty()) return report("Package not saved: no file named", true);
    // The layout as its file form holds it: a copy whose image paths the package may rename.
    LayoutReading copy = readLayoutText(plugin_.layouts->exportText());
    if (!copy.layout) return report("Package " + packagePath + " not saved: " + copy.refusal, true);
    const PackageBuild build = packLayout(std::move(*copy.layout));
    if (!build.failure.empty())
        return report("Package " + packagePath + " not saved: " + build.failure, true);
    const fs::path file = platform::toHostPath(packagePath);
    std::error_code ignored; // a folder that cannot be made fails the write, which says why
    fs::create_directories(file.parent_path(), ignored);
    if (const std::string failed = writeFileAtomically(file.u8string(), build.bytes); !failed.empty())
        return report("Package " + packagePath + " not saved: " + failed, true);
    std::string line =
        "Package saved : " + packagePath + " (" + std::to_string(build.imageCount) + " images)";
    // Unreadable images do not stop the export: the package is saved without them and the line
    // names each with its reason.
    if (!build.missing.empty()) line += " without the images it could not read: " + joined(build.missing);
    report(line, true);
}

// The order matters: the archive is read and checked in full before the first image is written,
// and the session hears of the layout only after every image has its place. A failure before that
// leaves the open layout as it was.
void LayoutPackages::importPackage(const std::string& packagePath, bool replace) {
    const fs::path dataFolder = dataFolderOf(plugin_);
    if (dataFolder.empty())
        return report("Package " + packagePath + " not imported: the host gave no data folder", true);
    const FileRead file = readRegularFile(platform::toHostPath(packagePath).u8string(), packageFileLimit);
    if (!file.bytes) return report("Package " + packagePath + " not imported: " + file.error, true);
    PackageReading reading = unpackLayout(*file.bytes);
    if (!reading.package) return report("Package " + packagePath + " refused: " + reading.refusal, true);
    Package& package = *reading.package;
    const ImagePlacement placement = placeImages(package.images, dataFolder);
    if (!placement.failure.empty())
        return report("Package " + packagePath + " not imported: " + placement.failure, true);

    const std::string_view folder = packageImagesFolder;
    // An item's "images/logo.png" loses its first 7 characters, and "logo.png" is looked up to get
    // the full path, which may end in "logo-2.png" if the name was taken on disk. Paths outside
    // "images/", and names the package does not hold, stay as they are.
    for (const auto& item : package.layout.items) {
        TexturePath* path = texturePathOf(*item);
        if (path == nullptr || std::string_view(*path).substr(0, folder.size()) != folder) continue;
        const auto placed = placement.pathOf.find(std::string(std::string_view(*path).substr(folder.size())));
        if (placed != placement.pathOf.end()) writeFixedText(*path, placed->second);
    }
    for (const std::string& note : reading.notes)
        plugin_.cvarManager->log("Package " + packagePath + " : " + note);
    // The layout goes back to text because the session imports text; this must follow the loop
    // above, or the items would keep the package's inner names.
    plugin_.layouts->import(writeLayoutText(package.layout, false), replace);
    plugin_.layouts->finishImport(); // the package was read whole already: its items arrive with its line
    report("Package imported : " + packagePath + " (" + std::to_string(package.images.size()) +
               " images in " + imagesFolder() + ")",
           true);
}

void LayoutPackages::findMissingImages(const std::string& folder) {
    const Relinking relinking = relinkMissingImages(plugin_.canvasItems, folder);
    if (!relinking.failure.empty())
        return report("Images not searched in " + folder + ": " + relinking.failure, true);
    for (const auto& item : relinking.relinked)
        loadImage(plugin_, item);
    // The paths were changed in place, so listeners learn of it only through this call; it is left
    // out when no item was touched.
    if (!relinking.relinked.empty()) plugin_.itemChanges.changed("Find missing images");
    std::string line = "Found " + std::to_string(relinking.relinked.size()) + " missing images in " + folder;
    if (relinking.stillMissing > 0) line += ", " + std::to_string(relinking.stillMissing) + " still missing";
    report(line, true);
}

std::vector<std::string> LayoutPackages::missingImages() const {
    return missingImageNames(plugin_.canvasItems);
}

// The flag is cleared before the disk is asked, so one notice leads to at most one offer, even if
// no image turns out to be missing. Without a pending notice the files are not checked at all.
bool LayoutPackages::takeMissingImagesOffer() {
    if (!offerPending_) return false;
    offerPending_ = false;
    return !missingImages().empty();
}

// Empty when there is no data folder or when it has no Windows-style path.
std::string LayoutPackages::suggestedPackagePath() const {
    const fs::path dataFolder = dataFolderOf(plugin_);
    if (dataFolder.empty()) return "";
    return platform::windowsPathOf(dataFolder / "packages" / fs::u8path(plugin_.layouts->name() + ".zip"))
        .value_or("");
}

std::string LayoutPackages::imagesFolder() const {
    const fs::path dataFolder = dataFolderOf(plugin_);
    return dataFolder.empty() ? "" : platform::windowsPathOf(dataFolder / "images").value_or("");
}

// Only an import can bring in paths from elsewhere under this notice; other changes leave a
// pending offer as it is.
void LayoutPackages::itemsChanged(std::string_view what) {
    if (what == importChange) offerPending_ = true;
}

void LayoutPackages::itemsReplaced() {
    offerPending_ = true;
}
