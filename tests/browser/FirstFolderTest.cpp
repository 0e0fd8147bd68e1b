// A browser first opens on the user's pictures folder, found through the drive map, and each
// kind keeps its own folder from then on.
#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

#include "browser/BrowserFixture.h"
#include "platform/Drives.h"

namespace {
namespace fs = std::filesystem;
using ::testing::ElementsAre;

struct FirstFolderCase {
    const char* what;
    std::function<void(BrowserFixture&)> arrange; // the user's folders and the drive map
    // The directory the browser must store, which the drive box must show too. The drive part ends
    // in a forward slash and deeper parts are joined with a backslash, as in C:/me\Pictures.
    const char* firstFolder;
};

void PrintTo(const FirstFolderCase& testCase, std::ostream* out) {
    *out << testCase.what;
}

class FirstFolder : public BrowserFixture, public ::testing::WithParamInterface<FirstFolderCase> {};

TEST_P(FirstFolder, IsThePicturesFolderWhenADriveReachesIt) {
    // Folders and drives must be in place before the browser opens, because its first folder is
    // chosen then.
    GetParam().arrange(*this);
    openBrowser();
    EXPECT_STREQ(textureBrowserState.currentDirectory, GetParam().firstFolder);
    // Stops the test here if the drive box is not drawn, since the next line dereferences it.
    ASSERT_NE(ui.find("##drive"), nullptr);
    EXPECT_EQ(ui.find("##drive")->face, GetParam().firstFolder);
    // C:/ is the fallback when no drive reaches an existing pictures folder, so there is no
    // holiday.png to expect in that listing.
    if (std::string(GetParam().firstFolder) != "C:/") {
        EXPECT_THAT(rows(), ElementsAre("holiday.png")) << "the pictures folder is listed";
    }
}

// A pictures folder with one image in it.
fs::path makePictures(const fs::path& folder) {
    fs::create_directories(folder);
    // The temporary stream creates an empty file and closes it at once; the listing checks need
    // only its name.
    std::ofstream(folder / "holiday.png");
    return folder;
}

const FirstFolderCase firstFolderCases[] = {
    {"OnDriveC",
     [](BrowserFixture& f) { f.setPicturesFolder(makePictures(f.cDrive / "me" / "Pictures").string()); },
     "C:/me\\Pictures"},
    {"UnderHomeOnADriveMappedThere",
     [](BrowserFixture& f) {
         makePictures(f.home / "Pictures");
         f.setPicturesFolder("$HOME/Pictures");
         // The home folder becomes the root of drive e, so $HOME/Pictures comes out as
         // E:/Pictures.
         platform::mapDrive('e', f.home);
     },
     "E:/Pictures"},
    {"ThroughTheDriveClosestToIt",
     [](BrowserFixture& f) {
         // Both f and c now reach the pictures folder; c must win because less of the path is left
         // below its root.
         platform::mapDrive('f', f.root); // holds drive c's folder too
         f.setPicturesFolder(makePictures(f.cDrive / "me" / "Pictures").string());
     },
     "C:/me\\Pictures"},
    {"NamedButMissing", [](BrowserFixture& f) { f.setPicturesFolder((f.cDrive / "gone").string()); }, "C:/"},
    {"NoUserFolders", [](BrowserFixture& f) { makePictures(f.home / "Pictures"); }, "C:/"},
    {"OnNoDrive",
     [](BrowserFixture& f) {
         // The folder exists, as in the case mapped to e, but here no drive is mapped to the home
         // folder.
         makePictures(f.home / "Pictures");
         f.setPicturesFolder("$HOME/Pictures");
     },
     "C:/"},
};
INSTANTIATE_TEST_SUITE_P(Users, FirstFolder, ::testing::ValuesIn(firstFolderCases),
                         [](const auto& info) { return std::string(info.param.what); });

using FirstFolderPerKind = BrowserFixture;

TEST_F(FirstFolderPerKind, EachKindStartsInThePicturesFolderAndThenKeepsItsOwn) {
    setPicturesFolder(makePictures(cDrive / "me" / "Pictures").string());
    openBrowser();
    // Moves up from C:/me\Pictures to C:/me, so the kept folder differs from the first one and the
    // two can be told apart.
    ui.click("<--");
    ASSERT_STREQ(textureBrowserState.currentDirectory, "C:/me");
    ui.click("Cancel", "Select an image");

    auto tile = std::make_shared<CanvasDrawTile>();
    // Swaps the browser that openBrowser draws; the tile browser has its own state, so it starts
    // in the pictures folder despite the move above.
    browse = [this, tile] { plugin.renderTileFileBrowser(tile); };
    openBrowser();
    EXPECT_STREQ(tileBrowserState.currentDirectory, "C:/me\\Pictures");
    EXPECT_THAT(rows(), ElementsAre("holiday.png"));
    ui.click("Cancel", "Select an image");

    // Back to the texture browser, which must still be in C:/me, where the Pictures folder is the
    // one entry.
    browse = [this] { plugin.renderTextureFileBrowser(texture); };
    openBrowser();
    EXPECT_STREQ(textureBrowserState.currentDirectory, "C:/me");
    EXPECT_THAT(rows(), ElementsAre("Pictures"));
}
} // namespace
