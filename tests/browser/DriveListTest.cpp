/*
 * Checks which drive letters the plugin returns and prints, and that the browser popup still draws
 * and stays open when no letter is mapped.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "browser/BrowserFixture.h"
#include "platform/Drives.h"

namespace {
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using DriveList = BrowserFixture;

TEST_F(DriveList, ListsMappedLettersFromAToXAndPrintsThem) {
    // Joins the fixture's c and d. 'A' comes back in lower case, while y and z are mapped yet left
    // out, as the list ends at x.
    for (char letter : {'A', 'x', 'y', 'z'})
        platform::mapDrive(letter, cDrive);
    EXPECT_THAT(plugin.listDrives(), ElementsAre("a", "c", "d", "x"));
    EXPECT_EQ(takeStdout(), "Drives available:\na:\\ \nc:\\ \nd:\\ \nx:\\ \n");
    EXPECT_THAT(runtime.logLines(), IsEmpty());
}

TEST_F(DriveList, NoDrivesAtAllIsReportedAndTheBrowserGoesOn) {
    platform::clearDrives();
    EXPECT_THAT(plugin.listDrives(), IsEmpty());
    EXPECT_EQ(takeStdout(), "Failed to acquire mask of drives.\n");
    EXPECT_THAT(runtime.logLines(), ElementsAre("Failed to acquire mask of drives."));

    openBrowser();
    ui.runFrame();
    EXPECT_TRUE(browserOpen());
    EXPECT_THAT(rows(), IsEmpty());
    ui.click("##drive");
    ui.runFrame();
    EXPECT_EQ(ui.find("c:/"), nullptr) << "the drive combo offers nothing";
    EXPECT_TRUE(browserOpen());
}
} // namespace
