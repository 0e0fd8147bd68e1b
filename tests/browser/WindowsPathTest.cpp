/*
 * Checks how paths that mix both separators are taken apart and put together. A table pairs each
 * splitting function with an input and the exact text it must return, and a single loop runs
 * through it. Joining has its own table of directory and name pairs, and the last test feeds
 * joined paths back into parentOf to show that the two directions agree.
 */
#include <gtest/gtest.h>
#include <string>
#include <string_view>

#include "platform/WindowsPath.h"

namespace {
struct TermCase {
    const char* term;
    // A plain function pointer, so that rows for four different functions can share one table and
    // one loop.
    std::string_view (*apply)(std::string_view);
    const char* path;
    const char* expected;
};

// Separators come back as written: the root of "c:\/\x" keeps its whole run, "c:\/\". Only a
// letter makes a drive, so "1:/x" has no root, and a root is its own parent. A dot that opens the
// file name starts no extension, whereas a closing one does: ".png" gives "", "a." gives ".".
const TermCase termCases[] = {
    {"root", platform::rootOf, "C:/Users\\Public", "C:/"},
    {"root", platform::rootOf, "c:\\/\\x", "c:\\/\\"},
    {"root", platform::rootOf, "C:x", "C:"},
    {"root", platform::rootOf, "Users/x", ""},
    {"root", platform::rootOf, "\\x", "\\"},
    {"root", platform::rootOf, "1:/x", ""},
    {"file name", platform::fileNameOf, "C:/Users\\Public", "Public"},
    {"file name", platform::fileNameOf, "C:/Users/", ""},
    {"file name", platform::fileNameOf, "C:/", ""},
    {"file name", platform::fileNameOf, "C:a.png", "a.png"},
    {"parent", platform::parentOf, "C:/Users\\Public", "C:/Users"},
    {"parent", platform::parentOf, "C:/Users", "C:/"},
    {"parent", platform::parentOf, "C:/", "C:/"},
    {"parent", platform::parentOf, "C:", "C:"},
    {"parent", platform::parentOf, "c:/a/", "c:/a"},
    {"parent", platform::parentOf, "C:/a\\//b", "C:/a"},
    {"parent", platform::parentOf, "Users", ""},
    {"extension", platform::extensionOf, "a.png", ".png"},
    {"extension", platform::extensionOf, ".png", ""},
    {"extension", platform::extensionOf, "f.png.txt", ".txt"},
    {"extension", platform::extensionOf, "..", ""},
    {"extension", platform::extensionOf, ".", ""},
    {"extension", platform::extensionOf, "a.", "."},
    {"extension", platform::extensionOf, "C:/dir.png\\file", ""},
    {"extension", platform::extensionOf, "C:/x\\.jpg", ""},
};

TEST(WindowsPath, TakesPathsApartWithBothSeparators) {
    for (const TermCase& c : termCases)
        EXPECT_EQ(c.apply(c.path), c.expected) << c.term << " of \"" << c.path << "\"";
}

// A bare drive gets no separator either: "C:" and "a.png" give "C:a.png", because a backslash
// there would turn a path relative to the drive's current directory into one from its root.
TEST(WindowsPath, JoinsWithABackslashOnlyWhereOneIsMissing) {
    const struct {
        const char* directory;
        const char* name;
        const char* expected;
    } cases[] = {
        {"C:/", "Users", "C:/Users"},
        {"C:/Users", "Public", "C:/Users\\Public"},
        {"C:/Users\\", "a.png", "C:/Users\\a.png"},
        {"C:", "a.png", "C:a.png"},
        {"", "a.png", "a.png"},
        {"d:/x/", "y", "d:/x/y"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::joinPath(c.directory, c.name), c.expected) << c.directory << " + " << c.name;
}

TEST(WindowsPath, JoiningThenTakingTheParentWalksBackToTheRoot) {
    const std::string users = platform::joinPath("C:/", "Users");
    const std::string publicFolder = platform::joinPath(users, "Public");
    EXPECT_EQ(publicFolder, "C:/Users\\Public");
    // The step up has to drop the backslash that joinPath put in, otherwise the result would be
    // "C:/Users\" and differ from the string it was built from.
    EXPECT_EQ(platform::parentOf(publicFolder), users);
    EXPECT_EQ(platform::parentOf(users), "C:/");
    EXPECT_EQ(platform::parentOf(platform::parentOf(users)), "C:/");
}
} // namespace
