/*
 * Runs the capped reader and the atomic writer against real files and compares bytes, error texts
 * and the names left in the folder. The fixture starts a test with an empty folder and prepares
 * its files with plain streams, so the setup does not depend on the code being tested. Write
 * failures come from a hook that stays set after the call that installs it, so the fixture clears
 * it when a test ends.
 */
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "safefiles/SafeFiles.h"

namespace {
namespace fs = std::filesystem;

class ScratchFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        folder =
            fs::path(::testing::TempDir()) /
            ("safefiles-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was killed leaves its folder behind, and names() is compared exactly, so old
        // files must go first.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        // The hook set last still refers to locals of the finished test; it must go before another
        // write can call it.
        setAtomicWriteFaultHook({});
        fs::remove_all(folder);
    }
    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = (folder / name).string();
        // The stream is a temporary, closed at the end of this statement, so the bytes are written
        // before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::string bytesOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        // Directory order is unspecified, hence the sort; dot files are listed too, so a hidden
        // temporary file would be noticed.
        for (const auto& entry : fs::directory_iterator(folder))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path folder;
};

TEST_F(ScratchFolder, ReadsOnlyRegularFilesUpToTheCap) {
    const std::string fifo = (folder / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        // nullopt is a refused read; an empty string is an empty file read successfully.
        std::optional<std::string> bytes;
        std::string error;
    };
    const std::string eight(8, 'x');
    for (const Case& c :
         {Case{write("empty", ""), "", ""}, Case{write("eight", eight), eight, ""},
          Case{write("nine", eight + "y"), std::nullopt, "larger than 8 bytes"},
          Case{folder.string(), std::nullopt, "not a regular file (a folder)"},
          Case{fifo, std::nullopt, "not a regular file (a FIFO)"}, // no writer: must not block
          Case{"/dev/zero", std::nullopt, "not a regular file (a device)"},
          Case{(folder / "missing").string(), std::nullopt, "No such file or directory"}}) {
        const FileRead read = readRegularFile(c.path, 8);
        EXPECT_EQ(read.bytes, c.bytes) << c.path;
        EXPECT_EQ(read.error, c.error) << c.path;
        // The path includes the test's name, so a test name with "missing" in it would make this
        // true for the other files.
        EXPECT_EQ(read.missing, c.path.find("missing") != std::string::npos) << c.path;
    }
}

TEST_F(ScratchFolder, ReadsAFileBiggerThanOnePieceWhole) {
    std::string big(300 * 1000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    EXPECT_EQ(readRegularFile(write("big", big), big.size()).bytes, big);
}

TEST_F(ScratchFolder, AnAtomicWriteReplacesTheFileKeepsItsModeAndABackup) {
    const std::string path = write("config", "old");
    // 0640 is neither mkstemp's 0600 nor the usual 0644 of a new file, so finding it afterwards
    // shows the mode was carried over.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    EXPECT_EQ(writeFileAtomically(path, "new bytes", {true}), "");
    EXPECT_EQ(bytesOf(path), "new bytes");
    EXPECT_EQ(bytesOf(path + ".bak"), "old");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(names(), (std::vector<std::string>{"config", "config.bak"}));

    EXPECT_EQ(writeFileAtomically((folder / "fresh").string(), "made"), "");
    EXPECT_EQ(bytesOf((folder / "fresh").string()), "made");
}

// Whichever step fails, the old file stays whole and no temporary file is left behind.
TEST_F(ScratchFolder, AFailedAtomicWriteLeavesTheOldFileAsItWas) {
    struct Case {
        AtomicWriteStep step;
        int error;
        const char* reason;
    };
    for (const Case& c :
         {Case{AtomicWriteStep::CreateTemporary, EACCES,
               "creating a temporary file beside it: Permission denied"},
          Case{AtomicWriteStep::Write, ENOSPC, "writing: No space left on device"},
          Case{AtomicWriteStep::Write, EFBIG, "writing: File too large"},
          Case{AtomicWriteStep::Sync, EIO, "syncing: Input/output error"},
          Case{AtomicWriteStep::Close, EIO, "closing: Input/output error"},
          Case{AtomicWriteStep::Backup, ENOSPC, "keeping a backup: No space left on device"},
          Case{AtomicWriteStep::Rename, EXDEV, "replacing the file: Invalid cross-device link"}}) {
        const std::string path = write("config", "old whole file\n");
        // The hook returns the errno to fail the step with, or 0 to let it go on.
        setAtomicWriteFaultHook([&](AtomicWriteStep step) { return step == c.step ? c.error : 0; });
        // Only the Backup case asks for a backup; elsewhere a config.bak would upset the listing
        // below.
        EXPECT_EQ(writeFileAtomically(path, "new", {c.step == AtomicWriteStep::Backup}), c.reason);
        EXPECT_EQ(bytesOf(path), "old whole file\n") << c.reason;
        EXPECT_EQ(names(), std::vector<std::string>{"config"}) << c.reason;
    }
}

TEST_F(ScratchFolder, AWriteIntoAMissingFolderFailsAndMakesNothing) {
    const std::string path = (folder / "gone" / "config").string();
    EXPECT_EQ(writeFileAtomically(path, "x"),
              "creating a temporary file beside it: No such file or directory");
    // The missing parent folder is not created on the way either.
    EXPECT_TRUE(names().empty());
}
} // namespace
