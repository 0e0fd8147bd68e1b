/*
 * Runs the texture loader on real files in a folder mapped as D:, once for each of the three
 * textured item types. The fixture creates the files and an unloaded item anew for every test. Its
 * load() puts a path into the item, calls the plugin and returns the log lines that call added, so
 * a test can compare the exact lines with the item's loaded flag and image afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Drawlet/Drawlet.h"
#include "Drawlet/FixedText.h"
#include "ImageWriters.h"
#include "TempFolder.h"
#include "pluginsdk/HostRuntime.h"

namespace {
using Lines = std::vector<std::string>;

// The three textured kinds share one loader; every case runs on each of them.
template <class Item> class LoadTexture : public ::testing::Test {
  protected:
    LoadTexture() {
        plugin->cvarManager = runtime.makeCVarManager();
        writePng(folder.hostPath("red.png"), 2, 1, PngLayout{}, {255, 0, 0, 255, 255, 0, 0, 255});
        writeJpeg(folder.hostPath("grey.jpeg"), 8, 8, JpegLayout{1, false, false},
                  std::vector<unsigned char>(64, 90));
        // The content is a PNG although the name ends in jpeg, so decoding has to go by the bytes
        // and not by the ending.
        writePng(folder.hostPath("blue ajpeg"), 1, 1, PngLayout{}, {0, 0, 255, 255});
        folder.write("picture.bmp", {'B', 'M'});
        folder.write("a", {1});
        // A directory with an image ending: a path that exists must still be refused when it is no
        // file.
        std::filesystem::create_directory(folder.hostPath("folder.png"));
    }

    // The log lines written by loading the item from path.
    Lines load(const char* path) {
        writeFixedText(item->texturePath, path);
        // The log keeps growing over the life of the runtime, so the count taken before the call
        // marks where this load's lines begin.
        const std::size_t before = runtime.logLines().size();
        plugin->loadTexture(item);
        return Lines(runtime.logLines().begin() + static_cast<std::ptrdiff_t>(before),
                     runtime.logLines().end());
    }

    HostRuntime runtime;
    TempFolder folder;
    std::shared_ptr<Drawlet> plugin = std::make_shared<Drawlet>();
    std::shared_ptr<Item> item = std::make_shared<Item>();
};

using TexturedKinds = ::testing::Types<CanvasDrawTexture, CanvasDrawTile, CanvasDrawRotatedTile>;
TYPED_TEST_SUITE(LoadTexture, TexturedKinds);

TYPED_TEST(LoadTexture, RefusesWithOneReasonAndLeavesTheItemAlone) {
    // The logged ending is the last four characters, so picture.bmp gives ".bmp" before its
    // refusal. "D:a" has three characters and is refused without an ending line.
    const std::vector<std::pair<const char*, Lines>> cases = {
        {"", {"Texture : path is empty !"}},
        {"D:/missing.png", {"Texture : File doesn't exists !"}},
        {"D:/folder.png", {"Texture : File doesn't exists !"}},
        {"D:/picture.bmp", {".bmp", "Texture : Need png, jpg or jpeg"}},
        {"D:a", {"Texture : Need png, jpg or jpeg"}}, // an openable file, three characters
    };
    for (const auto& [path, lines] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(this->load(path), lines);
        EXPECT_FALSE(this->item->loaded);
        EXPECT_EQ(this->item->image, nullptr);
    }
}

TYPED_TEST(LoadTexture, LoadsAnImageFileAndLogsItsEnding) {
    EXPECT_EQ(this->load("D:/grey.jpeg"), Lines{"jpeg"});
    ASSERT_TRUE(this->item->loaded);
    ASSERT_NE(this->item->image, nullptr);
    EXPECT_EQ(this->item->image->path(), "D:/grey.jpeg") << "the host maps the path itself";
    EXPECT_TRUE(this->item->image->isDecoded());
    EXPECT_EQ(this->item->image->width(), 8);

    EXPECT_EQ(this->load("D:/blue ajpeg"), Lines{"jpeg"}) << "no dot needed before jpeg";
    EXPECT_TRUE(this->item->image->isDecoded());
}

TYPED_TEST(LoadTexture, ReachesTheFileThroughAWindowsStylePath) {
    std::filesystem::create_directories(this->folder.hostPath("img/sub"));
    writePng(this->folder.hostPath("img/sub/a.png"), 1, 1, PngLayout{}, {1, 2, 3, 4});
    // The lower-case drive letter and the mixed separators must lead to the same file as
    // D:/img/sub/a.png.
    EXPECT_EQ(this->load("d:\\img/sub\\a.png"), Lines{".png"});
    ASSERT_TRUE(this->item->loaded);
    EXPECT_EQ(this->item->image->rgba(), (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

TYPED_TEST(LoadTexture, ASecondLoadReplacesTheImageAndAFailureKeepsIt) {
    this->load("D:/red.png");
    // Holding the first image keeps its address from being reused, so comparing it with the second
    // pointer means something.
    const std::shared_ptr<ImageWrapper> first = this->item->image;
    ASSERT_NE(first, nullptr);

    this->load("D:/grey.jpeg");
    const std::shared_ptr<ImageWrapper> second = this->item->image;
    EXPECT_NE(second, first);
    EXPECT_EQ(second->path(), "D:/grey.jpeg");
    EXPECT_EQ(first.use_count(), 1) << "the item let go of the replaced image";

    // Each path fails at a different check: empty text, no such file, unsupported ending.
    for (const char* failing : {"", "D:/missing.png", "D:/picture.bmp"}) {
        this->load(failing);
        EXPECT_EQ(this->item->image, second) << failing;
        EXPECT_TRUE(this->item->loaded) << failing;
    }
}

// The loader judges the path, not the content: an undecodable .png is applied, draws nothing,
// and the host says why in one line.
TYPED_TEST(LoadTexture, AppliesAFileThatDoesNotDecodeAndTheHostSaysWhy) {
    this->folder.write("broken.png", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    EXPECT_EQ(this->load("D:/broken.png"),
              (Lines{".png", "Image \"D:/broken.png\" draws nothing: not a PNG or JPEG image"}));
    EXPECT_TRUE(this->item->loaded);
    ASSERT_NE(this->item->image, nullptr);
    EXPECT_FALSE(this->item->image->isDecoded());
}

// The loader opens the file for reading only, so a file nobody may write is still loaded.
TYPED_TEST(LoadTexture, LoadsAFileThatCannotBeOpenedForWriting) {
    // Linux refuses to open a running executable for writing, even for root, whom permission bits
    // would not stop.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    std::fstream writable(program, std::ios::in | std::ios::out | std::ios::binary);
    if (writable.is_open()) GTEST_SKIP() << "this kernel lets a running program be opened for writing";
    // The link gives the program an ending the loader accepts.
    std::filesystem::create_symlink(program, this->folder.hostPath("busy.png"));
    const Lines lines = this->load("D:/busy.png");
    ASSERT_FALSE(lines.empty());
    // Just the first line is compared: the program is no image, so the host may add a line about
    // that.
    EXPECT_EQ(lines.front(), ".png");
    EXPECT_TRUE(this->item->loaded);
}
} // namespace
