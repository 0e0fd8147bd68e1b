// The SDK's file reading and atomic replacing on the Windows API: CreateFileW, ReadFile,
// FlushFileBuffers, CreateHardLinkW and MoveFileExW, on UTF-8 paths.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "WindowsTestFiles.h"
#include "safefiles/SafeFiles.h"

namespace {
namespace fs = std::filesystem;

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WindowsSafeFiles : public ::testing::Test {
  protected:
    ScratchFolder scratch{u8"drawlet-safe-ä-"};
    std::string pathOf(const std::string& name) const {
        return (scratch.path() / fs::u8path(name)).u8string();
    }
    // Counts direct children only, so a subfolder counts as one entry whatever it holds. The tests
    // use the count to detect leftover temporary files without knowing their names.
    std::size_t entries() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()));
    }
};

TEST_F(WindowsSafeFiles, ReadsOnlyRegularFilesUpToTheCap) {
    scratch.write(u8"größe.cfg", "bind F5 x\n");
    // 70 * 1024 is 71680 bytes, which fits the 80 * 1024 cap (81920) but exceeds the cap of 1000,
    // so one file serves both a successful and a refused read.
    scratch.write("big.cfg", std::string(70 * 1024, 'x'));
    fs::create_directory(scratch.path() / "folder.cfg");
    struct Case {
        std::string name;
        std::size_t cap;
        std::optional<std::string> bytes;
        std::string error;
        bool missing;
    };
    const Case cases[] = {
        {u8"größe.cfg", 100, "bind F5 x\n", "", false},
        {"big.cfg", 80 * 1024, std::string(70 * 1024, 'x'), "", false}, // more than one piece
        {"big.cfg", 1000, std::nullopt, "larger than 1000 bytes", false},
        {"folder.cfg", 100, std::nullopt, "not a regular file (a folder)", false},
        {"missing.cfg", 100, std::nullopt, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileRead read = readRegularFile(pathOf(c.name), c.cap);
        EXPECT_EQ(read.bytes, c.bytes);
        // An empty expected error means the text is not compared. The missing file is told apart
        // by its flag and the absent bytes.
        if (!c.error.empty()) {
            EXPECT_EQ(read.error, c.error);
        }
        EXPECT_EQ(read.missing, c.missing);
    }
}

TEST_F(WindowsSafeFiles, AnAtomicWriteReplacesTheFileAndKeepsABackup) {
    const std::string path = pathOf(u8"layout ñ.json");
    EXPECT_EQ(writeFileAtomically(path, "first"), "");
    // The third argument asks for a backup. The first write went without one, so the .bak file can
    // only hold what this write replaced.
    EXPECT_EQ(writeFileAtomically(path, "second", {true}), "");
    EXPECT_EQ(contents(fs::u8path(path)), "second");
    EXPECT_EQ(contents(fs::u8path(path + ".bak")), "first");
    EXPECT_EQ(entries(), 2u) << "no temporary file left";
}

TEST_F(WindowsSafeFiles, AFailedAtomicWriteLeavesTheOldFileAsItWas) {
    const std::string path = pathOf("config.cfg");
    ASSERT_EQ(writeFileAtomically(path, "old"), "");
    for (AtomicWriteStep failing :
         {AtomicWriteStep::CreateTemporary, AtomicWriteStep::Write, AtomicWriteStep::Sync,
          AtomicWriteStep::Close, AtomicWriteStep::Backup, AtomicWriteStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(failing));
        // The hook returns ENOSPC for the chosen step and 0 for the others, so each pass tries one
        // point of failure.
        setAtomicWriteFaultHook([failing](AtomicWriteStep step) { return step == failing ? ENOSPC : 0; });
        EXPECT_NE(writeFileAtomically(path, "new", {true}), "");
        // Cleared before the checks, so that an exception from the file calls below cannot leave
        // the hook set for later tests.
        setAtomicWriteFaultHook({});
        EXPECT_EQ(contents(fs::u8path(path)), "old");
        // A failure at a late step such as Rename may leave a backup behind. Removing it, which is
        // harmless when there is none, leaves config.cfg as the one expected entry.
        fs::remove(fs::u8path(path + ".bak"));
        EXPECT_EQ(entries(), 1u) << "no temporary file left";
    }
}

TEST_F(WindowsSafeFiles, AWriteIntoAMissingFolderFailsAndMakesNothing) {
    EXPECT_NE(writeFileAtomically(pathOf("missing\\config.cfg"), "x"), "");
    // Zero entries also shows that the missing parent folder was not created.
    EXPECT_EQ(entries(), 0u);
}
} // namespace
