// The open browser reads a folder again only when it may have changed, yet shows every entry
// created, removed or renamed as soon as the reading thread has looked.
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

TEST_P(FolderChange, ShowsOnTheNextLook) {
    makeFile("a.png");
    makeFile("b.png");
    if (GetParam().quietBefore) age(cDrive);
    openBrowser();
    settle();
    ASSERT_THAT(rows(), ElementsAre("a.png", "b.png"));

    const fs::file_time_type stamp = fs::last_write_time(cDrive);
    GetParam().change(*this);
    if (!GetParam().quietBefore) fs::last_write_time(cDrive, stamp);
    settle();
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

// A quiet folder is not read on every look: a change its time does not show (a clock set back,
// a file system that misses it) waits for the once-a-second reading.
TEST_F(FolderReading, AQuietFolderIsReadAgainOnceASecond) {
    makeFile("a.png");
    age(cDrive);
    openBrowser();
    settle();
    makeFileUnseen(*this, "b.png");

    settle();
    EXPECT_THAT(rows(), ElementsAre("a.png")) << "the reading of an unchanged folder is kept";
    const double shownSince = ImGui::GetTime();
    while (ImGui::GetTime() - shownSince < 1.0)
        ui.runFrame();
    settle();
    EXPECT_THAT(rows(), ElementsAre("a.png", "b.png"));
}

// The same path on a drive now mapped elsewhere, with the same modification time: another folder.
TEST_F(FolderReading, ADriveMappedToAnotherFolderIsReadAtOnce) {
    makeFile("a.png");
    std::ofstream(dDrive / "p.png");
    const fs::file_time_type sameTime = fs::file_time_type::clock::now() - std::chrono::seconds(60);
    fs::last_write_time(cDrive, sameTime);
    fs::last_write_time(dDrive, sameTime);
    openBrowser();
    settle();
    ASSERT_THAT(rows(), ElementsAre("a.png"));

    platform::mapDrive('c', dDrive);
    settle();
    EXPECT_THAT(rows(), ElementsAre("p.png"));
}
} // namespace
