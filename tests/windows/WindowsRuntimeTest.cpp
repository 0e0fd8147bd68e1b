// What only a Windows runtime shows: the loader's view of the plugin DLL, the real drives, real
// paths with either separator, any letter case and non-ASCII names, a real folder in the browser,
// and FreeLibrary really unmapping a plugin.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <windows.h>

#include "Drawlet/images/DirectoryListing.h"
#include "Drawlet/images/ImageProbes.h"
#include "WindowsTestFiles.h"
#include "host/Host.h"
#include "pluginsdk/PluginExports.h"
#include "pluginsdk/RecordingCanvas.h"
#include "support/HostFrames.h"

namespace {
namespace fs = std::filesystem;

bool logged(const Host& host, const std::string& text) {
    for (const std::string& line : host.runtime.logLines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

TEST(DrawletDll, TheLoaderFindsItsEntryPointsAndNothingOfItsInsides) {
    HMODULE library = LoadLibraryW(besideThisProgram("Drawlet.dll").wstring().c_str());
    ASSERT_NE(library, nullptr) << "error " << GetLastError();
    for (const char* name : {"exports", "getPlugin", "deleteMe"})
        EXPECT_NE(GetProcAddress(library, name), nullptr) << name;
    // Its own Dear ImGui and its classes stay inside: the host's copy is the one that runs.
    for (const char* name : {"_ZN5ImGui5BeginEPKcPbi", "_ZN7DrawletC1Ev", "pluginSingleton"})
        EXPECT_EQ(GetProcAddress(library, name), nullptr) << name;
    const auto* record = reinterpret_cast<const PluginExportRecord*>(GetProcAddress(library, "exports"));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->sdkVersion, GANTRY_SDK_VERSION);
    EXPECT_STREQ(record->className, "Drawlet");
    FreeLibrary(library);
}

TEST(Drives, GetLogicalDrivesNamesTheSystemDriveAndOnlyDrivesWithARoot) {
    wchar_t windowsFolder[MAX_PATH] = {};
    ASSERT_GT(GetSystemWindowsDirectoryW(windowsFolder, MAX_PATH), 0u);
    const DWORD mask = GetLogicalDrives();
    const int systemDrive = std::towlower(windowsFolder[0]) - L'a';
    EXPECT_TRUE(mask & (DWORD{1} << systemDrive)) << "mask " << std::hex << mask;
    for (int letter = 0; letter < 26; ++letter) {
        if (!(mask & (DWORD{1} << letter))) continue;
        const std::wstring root = {static_cast<wchar_t>(L'A' + letter), L':', L'\\'};
        EXPECT_NE(GetDriveTypeW(root.c_str()), static_cast<UINT>(DRIVE_NO_ROOT_DIR)) << char('A' + letter);
    }
}

// One real folder, named the way the plugin's paths name it: UTF-8, Windows separators.
class RealFolder : public ::testing::Test {
  protected:
    ScratchFolder scratch{"drawlet-windows-"};
    const std::string folder = scratch.windowsPath();
};

TEST_F(RealFolder, APathFindsItsFileWithEitherSeparatorAnyCaseAndDotsAtTheRoot) {
    scratch.write("Picture.png", "x");
    scratch.write(u8"Größe ñandú.jpg", "x");
    std::string forward = folder;
    for (char& c : forward)
        if (c == '\\') c = '/';
    const std::string belowRoot = folder.substr(3); // without "C:\"
    struct Case {
        std::string path;
        bool found;
    };
    const Case cases[] = {
        {folder + "\\Picture.png", true},
        {forward + "/Picture.png", true},
        {forward + "\\Picture.png", true},
        {folder + "\\PICTURE.PNG", true}, // names differ only in case: the same file on Windows
        {folder.substr(0, 2) + "/../../" + belowRoot + "/Picture.png", true}, // ".." stops at the root
        {folder + u8"\\Größe ñandú.jpg", true},
        {folder + u8"\\Grösse ñandú.jpg", false},
        {folder + "\\missing.png", false},
        {folder, false}, // a folder is no image file
    };
    for (const Case& c : cases)
        EXPECT_EQ(fileExists(c.path.c_str()), c.found) << c.path;
}

TEST_F(RealFolder, TheBrowserListsItInExplorersOrderWithNamesAsTheyAre) {
    for (const char* name : {"folder_20", "Folder_6", "zeta"})
        fs::create_directory(scratch.path() / name);
    fs::create_directory(scratch.path() / fs::u8path(u8"Ärger"));
    for (const char* name : {"b.PNG", "a.jpg", u8"ñandú.jpeg", "notes.txt", "c.Jpeg"})
        scratch.write(name, "x");
    const DirectoryListing listing = listDirectory(folder);
    EXPECT_EQ(listing.folderNames, (std::vector<std::string>{"Folder_6", "folder_20", "zeta", u8"Ärger"}));
    EXPECT_EQ(listing.imageNames, (std::vector<std::string>{"a.jpg", "b.PNG", "c.Jpeg", u8"ñandú.jpeg"}));
    EXPECT_TRUE(listing.unreadableEntries.empty());
}

// A quiet folder's once-a-second reading takes a few entries a frame: read so, it lists the same.
TEST_F(RealFolder, AFolderReadAFewEntriesAtATimeListsTheSame) {
    fs::create_directory(scratch.path() / "folder");
    for (const char* name : {"a.png", "b.jpg", "c.txt", "d.jpeg", "e.png"})
        scratch.write(name, "x");
    DirectoryReading reading(scratch.path());
    int calls = 1;
    while (reading.readMore(2))
        ++calls;
    EXPECT_GE(calls, 3) << "6 entries and the folder's . and .., 2 a call";
    putInExplorerOrder(reading.listing());
    EXPECT_TRUE(reading.listing() == listDirectory(folder));
    EXPECT_EQ(reading.listing().imageNames, (std::vector<std::string>{"a.png", "b.jpg", "d.jpeg", "e.png"}));
    EXPECT_EQ(reading.listing().folderNames, (std::vector<std::string>{"folder"}));
}

TEST(PluginUnload, FreeLibraryUnmapsThePluginAndTheNextLoadStartsFresh) {
    ScratchFolder data("drawlet-data-");
    Host host(1920, 1080);
    host.runtime.dataOverride = data.path().u8string();
    const fs::path counting = besideThisProgram("fixture_load_counting.dll");
    for (int load = 0; load < 2; ++load) {
        host.load(counting.u8string());
        runFrames(host, 2);
        EXPECT_EQ(host.runtime.logLines().back(), "load 1 of this mapping") << "load " << load;
        ASSERT_TRUE(host.unload("LoadCounting"));
        EXPECT_EQ(GetModuleHandleW(counting.wstring().c_str()), nullptr);
    }

    const fs::path drawlet = besideThisProgram("Drawlet.dll");
    for (int load = 0; load < 2; ++load) {
        host.load(drawlet.u8string());
        runFrames(host, 3);
        ASSERT_TRUE(host.unload("Drawlet"));
        EXPECT_EQ(GetModuleHandleW(drawlet.wstring().c_str()), nullptr) << "load " << load;
    }
    EXPECT_FALSE(logged(host, "stays mapped"));
}
} // namespace
