// Layout packages end to end through the plugin: export, import into the data folder's images,
// hostile packages refused whole, and missing images found by name.

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

#include "Drawlet/packages/LayoutPackages.h"
#include "Drawlet/packages/PackageFormat.h"
#include "Drawlet/packages/TexturedItems.h"
#include "ImageWriters.h"
#include "LayoutFixture.h"
#include "TempFolder.h"
#include "ZipFixtures.h"
#include "platform/Drives.h"
#include "platform/WindowsPath.h"

namespace fs = std::filesystem;

namespace {
constexpr std::size_t mebibyte = 1024u * 1024u;

// A real 2 x 2 PNG whose bytes differ with the shade.
std::string writeImage(const TempFolder& drive, const std::string& name, unsigned char shade) {
    const fs::path path = drive.hostPath(name);
    fs::create_directories(path.parent_path());
    writePng(path, 2, 2, PngLayout{}, std::vector<unsigned char>(16, shade));
    return readBytes(path);
}

std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().u8string());
    std::sort(names.begin(), names.end());
    return names;
}

class PackageFixture : public LayoutFixture {
  protected:
    PackageFixture() { load(); }

    // An item of a textured kind with its path; the kinds are mixed so each one's path is followed.
    void addImageItem(const char* kind, const std::string& path) {
        plugin->addItem(kind);
        writeFixedText(*texturePathOf(*plugin->canvasItems.back()), path);
    }
    std::string pathAt(std::size_t index) const {
        return static_cast<const char*>(*texturePathOf(*plugin->canvasItems.at(index)));
    }
    std::string imageItemPath(const std::string& name) const {
        return platform::joinPath(platform::windowsPathOf(data / "images").value_or(""), name);
    }

    TempFolder drive{'d'};
};

TEST_F(PackageFixture, ARoundTripCarriesEveryImageByteForByteAndPointsTheItemsAtThem) {
    const std::string logo = writeImage(drive, "art/logo.png", 10);
    const std::string otherLogo = writeImage(drive, "more/logo.png", 200);
    addImageItem("Texture", "D:/art/logo.png");
    addImageItem("Tile", "d:\\art\\..\\art\\logo.png"); // the same file, spelled otherwise: packed once
    addImageItem("Rotated Tile", "D:/more/logo.png");   // another file of the same name
    addImageItem("Texture", "D:/gone/lost.png");
    plugin->addItem("Box");
    newLines();

    plugin->packages->exportPackage("D:/out/shared.zip");
    const auto exported = newLines();
    ASSERT_EQ(exported.size(), 1u);
    EXPECT_EQ(
        exported[0].rfind("Package saved : D:/out/shared.zip (2 images) without the images it could not "
                          "read: D:/gone/lost.png (",
                          0),
        0u)
        << exported[0];

    plugin->layouts->newLayout();
    plugin->packages->importPackage("D:/out/shared.zip", true);
    plugin->layouts->finishImages(); // decoded off the frame thread
    ASSERT_EQ(plugin->canvasItems.size(), 5u);
    EXPECT_EQ(pathAt(0), imageItemPath("logo.png"));
    EXPECT_EQ(pathAt(1), imageItemPath("logo.png"));
    EXPECT_EQ(pathAt(2), imageItemPath("logo-2.png"));
    EXPECT_EQ(pathAt(3), "D:/gone/lost.png"); // not in the package: left for "Find missing images..."
    EXPECT_EQ(readBytes(platform::toHostPath(pathAt(0))), logo);
    EXPECT_EQ(readBytes(platform::toHostPath(pathAt(2))), otherLogo);
    EXPECT_TRUE(std::static_pointer_cast<CanvasDrawTexture>(plugin->canvasItems[0])->loaded);
    EXPECT_TRUE(std::static_pointer_cast<CanvasDrawRotatedTile>(plugin->canvasItems[2])->loaded);
    EXPECT_EQ(filesIn(data / "images"), (std::vector<std::string>{"logo-2.png", "logo.png"}));

    // The same package again: its images are already there, byte for byte, and are used as they are.
    plugin->packages->importPackage("D:/out/shared.zip", false);
    EXPECT_EQ(plugin->canvasItems.size(), 10u);
    EXPECT_EQ(pathAt(7), imageItemPath("logo-2.png"));
    EXPECT_EQ(filesIn(data / "images"), (std::vector<std::string>{"logo-2.png", "logo.png"}));
}

TEST_F(PackageFixture, AnUnpackedImageNeverReplacesAnotherOfTheSameName) {
    writeImage(drive, "art/logo.png", 10);
    addImageItem("Texture", "D:/art/logo.png");
    plugin->packages->exportPackage("D:/shared.zip");
    writeBytes(data / "images" / "logo.png", "a player's own logo");

    plugin->packages->importPackage("D:/shared.zip", true);
    EXPECT_EQ(readBytes(data / "images" / "logo.png"), "a player's own logo");
    EXPECT_EQ(pathAt(0), imageItemPath("logo-2.png"));
    EXPECT_EQ(readBytes(data / "images" / "logo-2.png"), readBytes(drive.hostPath("art/logo.png")));
}

// --- hostile packages: each refused whole, in one line, with nothing written and nothing changed

std::string layoutWithImage(const std::string& name) {
    return R"({"version":1,"canvas":{"width":1920,"height":1080},"items":[{"kind":"Texture","texturePath":"images/)" +
           name + R"("}]})";
}

std::string pngSignature() {
    return std::string("\x89PNG\r\n\x1a\n", 8) + "rest of a picture";
}

struct Hostile {
    const char* what;
    std::function<std::string()> make;
    const char* because; // a part of the console line
};

std::string zeros(std::size_t size) {
    return std::string(size, '\0');
}

std::string truncatedPackage() {
    std::string zip =
        makeZip({{"layout.json", layoutWithImage("a.png")}, {"images/a.png", pngSignature(), false}});
    return zip.substr(0, zip.size() / 2);
}

std::string lyingZipBomb() {
    std::string zip =
        makeZip({{"images/bomb.png", zeros(40 * mebibyte)}, {"layout.json", layoutWithImage("bomb.png")}});
    declareFirstEntrySize(zip, 1000);
    return zip;
}

std::string tooManyImagesTogether() {
    std::vector<RawEntry> entries{{"layout.json", layoutWithImage("0.png")}};
    for (int i = 0; i < 5; ++i)
        entries.push_back({"images/" + std::to_string(i) + ".png", zeros(30 * mebibyte)});
    return makeZip(entries);
}

std::string tooManyEntries() {
    std::vector<RawEntry> entries{{"layout.json", layoutWithImage("0.png")}};
    for (int i = 0; i < 1100; ++i)
        entries.push_back({"images/" + std::to_string(i) + ".png", pngSignature()});
    return makeZip(entries);
}

std::string withImageEntry(const std::string& name, const std::string& bytes = pngSignature()) {
    return makeZip({{"layout.json", layoutWithImage("a.png")}, {name, bytes}});
}

const Hostile hostilePackages[] = {
    {"a parent folder inside", [] { return withImageEntry("images/../escape.png"); },
     "leaves the images folder"},
    {"a parent folder first", [] { return withImageEntry("../escape.png"); },
     "lies outside the images folder"},
    {"an absolute path", [] { return withImageEntry("/tmp/escape.png"); }, "lies outside the images folder"},
    {"a drive letter", [] { return withImageEntry("C:/escape.png"); }, "lies outside the images folder"},
    {"a drive letter in the name", [] { return withImageEntry("images/C:escape.png"); },
     "character files cannot"},
    {"backslashes", [] { return withImageEntry("images\\..\\escape.png"); },
     "lies outside the images folder"},
    {"a nested folder", [] { return withImageEntry("images/sub/a.png"); }, "leaves the images folder"},
    {"a symbolic link",
     [] {
         return makeZip(
             {{"layout.json", layoutWithImage("a.png")}, {"images/a.png", "/etc/passwd", true, 0120777}});
     },
     "is a link or a special file"},
    {"a zip bomb", [] { return withImageEntry("images/bomb.png", zeros(40 * mebibyte)); },
     "larger than 32 MiB"},
    // Read no further than the cap, whatever the archive declares.
    {"a zip bomb that understates its size", lyingZipBomb, "\"images/bomb.png\" is larger than 32 MiB"},
    {"an oversized layout",
     [] {
         return makeZip({{"layout.json", std::string(16 * mebibyte + 1, ' ')}});
     },
     "\"layout.json\" is larger than 16 MiB"},
    {"too many images together", tooManyImagesTogether, "larger than 144 MiB"},
    {"too many entries", tooManyEntries, "more than 1026 entries"},
    {"a truncated file", truncatedPackage, "not a zip archive"},
    {"an empty file", [] { return std::string(); }, "holds no layout.json"},
    {"an image that is none", [] { return withImageEntry("images/a.png", "<script>"); }, "not a PNG or JPEG"},
    {"an image of another kind", [] { return withImageEntry("images/a.exe"); }, "does not end in .png"},
    {"no layout",
     [] {
         return makeZip({{"images/a.png", pngSignature()}});
     },
     "holds no layout.json"},
    {"a layout that is none",
     [] {
         return makeZip({{"layout.json", "{\"items\": 3}"}});
     },
     "layout cannot be read"},
    {"two names Windows takes for one",
     [] {
         return makeZip({{"layout.json", layoutWithImage("a.png")},
                         {"images/a.png", pngSignature()},
                         {"images/A.png", pngSignature()}});
     },
     "two entries are named"},
};

TEST_F(PackageFixture, HostilePackagesAreRefusedWholeWithOneLineAndNothingWritten) {
    plugin->addItem("Box");
    const std::shared_ptr<CanvasItem> box = plugin->canvasItems[0];
    for (const Hostile& hostile : hostilePackages) {
        SCOPED_TRACE(hostile.what);
        writeBytes(drive.hostPath("bad.zip"), hostile.make());
        const bool unsaved = plugin->layouts->unsaved();
        newLines();
        plugin->packages->importPackage("D:/bad.zip", true);
        const auto lines = newLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("Package D:/bad.zip refused: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(hostile.because), std::string::npos) << lines[0];
        EXPECT_FALSE(fs::exists(data / "images"));
        EXPECT_FALSE(fs::exists(drive.hostPath("escape.png")));
        ASSERT_EQ(plugin->canvasItems.size(), 1u);
        EXPECT_EQ(plugin->canvasItems[0], box);
        EXPECT_EQ(plugin->layouts->unsaved(), unsaved);
    }
}

TEST_F(PackageFixture, AFileLargerThanAnyPackageIsNotRead) {
    const fs::path big = drive.hostPath("big.zip");
    writeBytes(big, "");
    fs::resize_file(big, packageFileLimit + 1);
    newLines();
    plugin->packages->importPackage("D:/big.zip", true);
    const auto lines = newLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Package D:/big.zip not imported: ", 0), 0u) << lines[0];
    EXPECT_FALSE(fs::exists(data / "images"));
}

// --- missing images

TEST_F(PackageFixture, MissingImagesAreOfferedAfterAnImportAndFoundByName) {
    const std::string a = writeImage(drive, "found/a.png", 1);
    writeImage(drive, "found/B.png", 2);
    addImageItem("Texture", "E:/gone/a.png");
    addImageItem("Tile", "E:/gone/b.png"); // found in another case, as Windows finds it
    addImageItem("Rotated Tile", "E:/gone/c.png");
    const std::string text = plugin->layouts->exportText();
    plugin->layouts->newLayout();
    EXPECT_FALSE(plugin->packages->takeMissingImagesOffer()); // a new layout misses nothing

    plugin->layouts->import(text, true);
    plugin->layouts->finishImport(); // parsed off the frame thread
    EXPECT_TRUE(plugin->packages->takeMissingImagesOffer());
    EXPECT_FALSE(plugin->packages->takeMissingImagesOffer()); // offered once
    EXPECT_EQ(plugin->packages->missingImages(), (std::vector<std::string>{"a.png", "b.png", "c.png"}));

    newLines();
    plugin->packages->findMissingImages("D:/nowhere");
    ASSERT_EQ(newLines().size(), 1u);
    EXPECT_EQ(pathAt(0), "E:/gone/a.png");

    plugin->packages->findMissingImages("D:/found");
    // The loader's own lines first (it names each image's extension), then one line of the search's.
    EXPECT_EQ(newLines(), (std::vector<std::string>{".png", ".png",
                                                    "Found 2 missing images in D:/found, 1 still missing"}));
    EXPECT_EQ(pathAt(0), "D:/found\\a.png");
    EXPECT_EQ(pathAt(1), "D:/found\\B.png");
    EXPECT_EQ(pathAt(2), "E:/gone/c.png");
    EXPECT_TRUE(std::static_pointer_cast<CanvasDrawTexture>(plugin->canvasItems[0])->loaded);
    EXPECT_TRUE(std::static_pointer_cast<CanvasDrawTile>(plugin->canvasItems[1])->loaded);
    EXPECT_EQ(plugin->packages->missingImages(), std::vector<std::string>{"c.png"});
    EXPECT_TRUE(plugin->layouts->unsaved());
}

TEST(ItemPathOfAHostFile, ComesThroughTheDeepestDriveThatHoldsIt) {
    TempFolder outer('d');
    fs::create_directories(outer.hostPath("inner"));
    platform::mapDrive('e', outer.hostPath("inner"));
    EXPECT_EQ(platform::windowsPathOf(outer.hostPath("inner") / "x.png").value_or(""), "E:/x.png");
    EXPECT_EQ(platform::windowsPathOf(outer.hostPath("y.png")).value_or(""), "D:/y.png");
    EXPECT_EQ(platform::toHostPath("E:/x.png"), outer.hostPath("inner") / "x.png");
    platform::clearDrives();
#ifdef _WIN32
    // A real drive stands for itself (its letter may come back in another case: the same file).
    writeBytes(outer.hostPath("y.png"), "y");
    EXPECT_TRUE(
        fs::equivalent(platform::toHostPath(platform::windowsPathOf(outer.hostPath("y.png")).value_or("")),
                       outer.hostPath("y.png")));
#else
    EXPECT_EQ(platform::windowsPathOf(outer.hostPath("y.png")).value_or(""), "");
#endif
}
} // namespace
