// The open browser reads a folder again only when it may have changed, yet shows every entry
// created, removed or renamed on the very next frame.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <ostream>
#include <string>
#include <vector>

#include "Drawlet/images/ListingCache.h"
#include "browser/BrowserFixture.h"
#include "platform/Drives.h"

namespace {
namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A folder last changed well before the browser looks at it, as most folders are.
void age(const fs::path& folder) {
    fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::seconds(60));
}

// A file made in drive c's folder without moving the folder's time: a change its time does not show.
void makeFileUnseen(BrowserFixture& fixture, const std::string& name) {
    const fs::file_time_type stamp = fs::last_write_time(fixture.cDrive);
    fixture.makeFile(name);
    fs::last_write_time(fixture.cDrive, stamp);
}

struct ChangeCase {
    const char* what;
    std::function<void(BrowserFixture&)> change;
    std::vector<std::string> rowsAfter;
    // False: the folder was changed a moment ago and the change lands within the same tick of
    // its clock, so its modification time stays as it was. True: the folder had long been
    // quiet and the change moves its time on.
    bool quietBefore;
};

// Named in test output by what it is, not by its bytes.
void PrintTo(const ChangeCase& testCase, std::ostream* out) {
    *out << testCase.what;
}

class FolderChange : public BrowserFixture, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(FolderChange, ShowsOnTheNextFrame) {
    makeFile("a.png");
    makeFile("b.png");
    if (GetParam().quietBefore) age(cDrive);
    openBrowser();
    ui.runFrame();
    ASSERT_THAT(rows(), ElementsAre("a.png", "b.png"));

    const fs::file_time_type stamp = fs::last_write_time(cDrive);
    GetParam().change(*this);
    if (!GetParam().quietBefore) fs::last_write_time(cDrive, stamp);
    ui.runFrame();
    EXPECT_THAT(rows(), ElementsAreArray(GetParam().rowsAfter));
}

const ChangeCase changeCases[] = {
    {"Created", [](BrowserFixture& f) { f.makeFile("c.png"); }, {"a.png", "b.png", "c.png"}, true},
    {"Removed", [](BrowserFixture& f) { fs::remove(f.cDrive / "a.png"); }, {"b.png"}, true},
    {"Renamed",
     [](BrowserFixture& f) { fs::rename(f.cDrive / "a.png", f.cDrive / "z.png"); },
     {"b.png", "z.png"},
     true},
    {"CreatedWithinTheTick",
     [](BrowserFixture& f) { f.makeFolder("new"); },
     {"new", "a.png", "b.png"},
     false},
    {"RemovedWithinTheTick", [](BrowserFixture& f) { fs::remove(f.cDrive / "b.png"); }, {"a.png"}, false},
    {"RenamedWithinTheTick",
     [](BrowserFixture& f) { fs::rename(f.cDrive / "b.png", f.cDrive / "0.png"); },
     {"0.png", "a.png"},
     false},
};
INSTANTIATE_TEST_SUITE_P(Changes, FolderChange, ::testing::ValuesIn(changeCases),
                         [](const auto& info) { return std::string(info.param.what); });

using FolderReading = BrowserFixture;

// A quiet folder is not read on every frame: a change its time does not show (a clock set
// back, a file system that misses it) waits for the once-a-second reading.
TEST_F(FolderReading, AQuietFolderIsReadAgainOnceASecond) {
    makeFile("a.png");
    age(cDrive);
    openBrowser();
    ui.runFrame();
    makeFileUnseen(*this, "b.png");

    ui.runFrame();
    EXPECT_THAT(rows(), ElementsAre("a.png")) << "the reading of an unchanged folder is kept";
    const double shownSince = ImGui::GetTime();
    while (ImGui::GetTime() - shownSince < 1.0)
        ui.runFrame();
    ui.runFrame();
    EXPECT_THAT(rows(), ElementsAre("a.png", "b.png"));
}

// The once-a-second reading of a quiet folder takes a share of its entries a frame, so a large
// folder costs no frame more than that share; what it found shows once it has read them all.
class QuietFolderLook : public BrowserFixture {
  protected:
    // Ten images, the folder long quiet, listed once; then one more image its time does not show.
    QuietFolderLook() {
        for (int i = 0; i < 10; ++i)
            makeFile(std::to_string(i) + ".png");
        age(cDrive);
        before = imageNames(cache.listing("C:/", 0.0));
        makeFileUnseen(*this, "x.png");
        after = before;
        after.push_back("x.png");
    }
    static std::vector<std::string> imageNames(const DirectoryListing& listing) { return listing.imageNames; }

    ListingCache cache{3}; // 11 entries: read in four calls of at most 3
    std::vector<std::string> before;
    std::vector<std::string> after;
};

TEST_F(QuietFolderLook, ShowsWhatItFoundOnceTheWholeFolderIsRead) {
    ASSERT_EQ(before.size(), 10u);
    // Quarter seconds: sums and differences exact in binary.
    EXPECT_EQ(imageNames(cache.listing("C:/", 0.75)), before) << "not yet a second since the reading";
    EXPECT_EQ(imageNames(cache.listing("C:/", 1.0)), before) << "3 of 11 entries read";
    EXPECT_EQ(imageNames(cache.listing("C:/", 1.25)), before) << "6 of 11";
    EXPECT_EQ(imageNames(cache.listing("C:/", 1.5)), before) << "9 of 11";
    EXPECT_EQ(imageNames(cache.listing("C:/", 1.75)), after) << "all 11";

    makeFileUnseen(*this, "y.png");
    EXPECT_EQ(imageNames(cache.listing("C:/", 2.5)), after)
        << "the next reading is due a second after the last ended";
    for (double seconds : {2.75, 3.0, 3.25})
        EXPECT_EQ(imageNames(cache.listing("C:/", seconds)), after) << seconds;
    after.push_back("y.png");
    EXPECT_EQ(imageNames(cache.listing("C:/", 3.5)), after) << "all 12";
}

TEST_F(QuietFolderLook, GivesWayToAChangeTheFoldersTimeShows) {
    EXPECT_EQ(imageNames(cache.listing("C:/", 1.0)), before) << "the reading has begun";
    fs::remove(cDrive / "0.png");
    after.erase(after.begin());
    EXPECT_EQ(imageNames(cache.listing("C:/", 1.1)), after) << "read whole at once";
}

// The same path on a drive now mapped elsewhere, with the same modification time: another folder.
TEST_F(FolderReading, ADriveMappedToAnotherFolderIsReadAtOnce) {
    makeFile("a.png");
    std::ofstream(dDrive / "p.png");
    const fs::file_time_type sameTime = fs::file_time_type::clock::now() - std::chrono::seconds(60);
    fs::last_write_time(cDrive, sameTime);
    fs::last_write_time(dDrive, sameTime);
    openBrowser();
    ui.runFrame();
    ASSERT_THAT(rows(), ElementsAre("a.png"));

    platform::mapDrive('c', dDrive);
    ui.runFrame();
    EXPECT_THAT(rows(), ElementsAre("p.png"));
}
} // namespace
