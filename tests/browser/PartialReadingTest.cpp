// A folder is read on the browser's own thread and shown as it arrives: the frame never waits,
// a pick during the reading is the file the user saw, and a change of folder drops the old reading.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "browser/BrowserFixture.h"
#include "browser/ReadingGate.h"

namespace {
namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int imageCount = 1100; // three batches: two full ones and the rest
constexpr int batch = static_cast<int>(FolderWatch::defaultEntriesPerBatch);

class PartialReading : public BrowserFixture {
  protected:
    // Zero-padded, so the names' own order is Explorer's; the file system gives them otherwise.
    PartialReading() {
        for (int i = 0; i < imageCount; ++i) {
            std::string number = std::to_string(i);
            sorted.push_back("shot_" + std::string(4 - number.size(), '0') + number + ".png");
            std::ofstream(cDrive / sorted.back());
        }
        for (const auto& entry : fs::directory_iterator(cDrive))
            readdirOrder.push_back(entry.path().filename().string());
    }

    // The browser opened with its first batch read and shown, the second held at the gate.
    void openWithOneBatchShown() {
        startBrowser();
        gate.waitUntilHeld();
        gate.passOne();
        ui.runFrame();
    }

    std::vector<std::string> firstOf(const std::vector<std::string>& names, std::size_t count) {
        return {names.begin(), names.begin() + static_cast<std::ptrdiff_t>(std::min(count, names.size()))};
    }

    std::vector<std::string> sorted;
    std::vector<std::string> readdirOrder;
    ReadingGate gate{textureBrowserState.folder};
};

TEST_F(PartialReading, RowsArriveOverFramesUnderALineThatCountsThem) {
    startBrowser();
    gate.waitUntilHeld();
    ui.runFrame();
    EXPECT_EQ(readingLine(), "Reading... 0 entries");
    EXPECT_THAT(rows(), IsEmpty());

    gate.passOne();
    ui.runFrame();
    EXPECT_EQ(readingLine(), "Reading... " + std::to_string(batch) + " entries");
    const std::vector<std::string> shown = rows();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown, firstOf(readdirOrder, shown.size())) << "as the file system gives them";

    gate.passOne();
    ui.runFrame();
    EXPECT_EQ(readingLine(), "Reading... " + std::to_string(2 * batch) + " entries");
    EXPECT_EQ(rows(), shown) << "rows already shown stay where they are while the rest arrives";

    gate.open();
    waitForReadings();
    ui.runFrame();
    EXPECT_EQ(readingLine(), "");
    const std::vector<std::string> complete = rows();
    ASSERT_FALSE(complete.empty());
    EXPECT_EQ(complete, firstOf(sorted, complete.size())) << "Explorer's order once complete";
}

struct PickCase {
    const char* what;
    bool selectWhileReading; // "Select" pressed before the reading ends
};

void PrintTo(const PickCase& testCase, std::ostream* out) {
    *out << testCase.what;
}

class PickDuringReading : public PartialReading, public ::testing::WithParamInterface<PickCase> {};

// The complete listing moves the picked file: the pick, and "Select", go with it.
TEST_P(PickDuringReading, SelectWritesTheFileThatWasShown) {
    openWithOneBatchShown();
    const std::vector<std::string> shown = rows();
    std::string picked;
    for (std::size_t row = 0; row < shown.size() && picked.empty(); ++row)
        if (shown[row] != sorted[row]) picked = shown[row];
    ASSERT_FALSE(picked.empty()) << "every row shown stands where the complete listing puts it";
    clickRow(picked);
    ASSERT_FALSE(readingLine().empty());

    if (GetParam().selectWhileReading) {
        ui.click("Select", "Select an image");
        gate.open();
    } else {
        gate.open();
        waitForReadings();
        ui.runFrame();
        ASSERT_EQ(readingLine(), "");
        const auto position = std::find(sorted.begin(), sorted.end(), picked) - sorted.begin();
        EXPECT_EQ(textureBrowserState.selectedFileIndex, position);
        ui.click("Select", "Select an image");
    }
    EXPECT_EQ(std::string(texture->texturePath), "C:/" + picked);
}

INSTANTIATE_TEST_SUITE_P(Moments, PickDuringReading,
                         ::testing::Values(PickCase{"SelectWhileReading", true},
                                           PickCase{"SelectOnceRead", false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(PartialReading, AChangeOfFolderDropsTheOldReading) {
    for (const char* name : {"p.png", "q.png", "r.png"})
        std::ofstream(dDrive / name);
    openWithOneBatchShown();
    ASSERT_FALSE(rows().empty());
    const int passedBefore = gate.batchesPassed();

    ui.click("##drive");
    ui.click("d:/");
    gate.open();
    waitForReadings();
    ui.runFrame();
    EXPECT_EQ(readingLine(), "");
    EXPECT_THAT(rows(), ElementsAre("p.png", "q.png", "r.png"));
    EXPECT_EQ(gate.batchesPassed() - passedBefore, 2)
        << "drive c's reading ends at its next batch; drive d's three entries are one batch";
}

// The host unmaps the library after the unload: no reading thread may outlive it.
TEST_F(PartialReading, UnloadEndsAReadingPartWayAndAReopenedBrowserReadsAgain) {
    openWithOneBatchShown();
    std::thread unloading([&] { plugin.onUnload(); });
    waitForReadings(); // returns once the unload has told the reading thread to end
    gate.open();
    unloading.join();

    openBrowser();
    EXPECT_EQ(readingLine(), "");
    const std::vector<std::string> complete = rows();
    ASSERT_FALSE(complete.empty());
    EXPECT_EQ(complete, firstOf(sorted, complete.size()));
}
} // namespace
