/*
 * Checks how Windows-style paths become host paths through the drive map, and how GetLogicalDrives
 * reports that map as a bit mask. The map is shared by the whole process, so the tests set the
 * letters they need, and TearDown puts the default back.
 */
#include <filesystem>
#include <gtest/gtest.h>

#include "platform/Drives.h"

namespace {
namespace fs = std::filesystem;

class Drives : public ::testing::Test {
  protected:
    void TearDown() override { platform::resetDrives(); }
};

TEST_F(Drives, CIsTheHostRootUntilConfigured) {
    platform::resetDrives();
    // Bit 0 is drive a, so c is bit 2 and the mask is 4.
    EXPECT_EQ(GetLogicalDrives(), DWORD{1} << 2);
    EXPECT_EQ(platform::toHostPath("C:/usr\\lib"), fs::path("/usr/lib"));
    EXPECT_EQ(platform::toHostPath("c:"), fs::path("/"));
}

TEST_F(Drives, MappedLettersAreCaseInsensitiveAndTakeBothSeparators) {
    platform::clearDrives();
    EXPECT_EQ(GetLogicalDrives(), DWORD{0});
    platform::mapDrive('D', "/srv/games");
    EXPECT_EQ(GetLogicalDrives(), DWORD{1} << 3);
    EXPECT_EQ(platform::toHostPath("d:\\img/a.png"), fs::path("/srv/games/img/a.png"));
    EXPECT_EQ(platform::toHostPath("D:/\\"), fs::path("/srv/games"));
    platform::unmapDrive('d');
    EXPECT_EQ(GetLogicalDrives(), DWORD{0});
}

TEST_F(Drives, DotsResolveWithoutClimbingAboveTheDrivesRoot) {
    platform::clearDrives();
    platform::mapDrive('c', "/srv/c");
    // In "C:/a/../../b" the first ".." leaves a, the second finds nothing left to leave, and b
    // lands right under /srv/c.
    const std::pair<const char*, const char*> cases[] = {
        {"C:/../x", "/srv/c/x"},      {"C:\\..\\..\\x.png", "/srv/c/x.png"},
        {"C:/a/../../b", "/srv/c/b"}, {"C:/a/./b/../c", "/srv/c/a/c"},
        {"C:/a/b/..", "/srv/c/a"},    {"C:..", "/srv/c"},
        {"C:/..", "/srv/c"},          {"C:/a/..../b", "/srv/c/a/..../b"}, // only "." and ".." are special
    };
    for (const auto& [windowsPath, hostPath] : cases)
        EXPECT_EQ(platform::toHostPath(windowsPath), fs::path(hostPath)) << windowsPath;
}

TEST_F(Drives, AnUnmappedDriveNamesNothingThatExists) {
    platform::clearDrives();
    platform::mapDrive('c', fs::temp_directory_path());
    EXPECT_FALSE(fs::exists(platform::toHostPath("e:/")));
    EXPECT_FALSE(fs::exists(platform::toHostPath("e:/tmp")));
    // With an error_code the iterator reports the failure there instead of throwing.
    std::error_code error;
    fs::directory_iterator listing(platform::toHostPath("e:/"), error);
    EXPECT_TRUE(error);
}
} // namespace
