#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <imgui_internal.h>

#include "Drawlet/FixedText.h"
#include "browser/BrowserFixture.h"
#include "platform/Drives.h"

namespace {
namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Names in the order the system enumerates them: the browser does not sort.
std::vector<std::string> enumerated(const fs::path& folder, bool folders) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_directory() == folders) names.push_back(entry.path().filename().string());
    return names;
}

using FileBrowser = BrowserFixture;

TEST_F(FileBrowser, FirstOpenListsFoldersThenPngAndJpegFilesWithNothingHighlighted) {
    for (const char* folder : {"zeta", "g.png", "alpha"})
        makeFolder(folder);
    for (const char* file : {"a.png", "b.jpg", "c.jpeg", "d.PNG", "e.gif", ".png", "f.png.txt", "h.jpg.bak"})
        makeFile(file);
    openBrowser();

    const std::vector<std::string> shown = rows();
    ASSERT_EQ(shown.size(), 6u);
    const std::vector<std::string> folders(shown.begin(), shown.begin() + 3);
    const std::vector<std::string> files(shown.begin() + 3, shown.end());
    EXPECT_EQ(folders, enumerated(cDrive, true));
    EXPECT_THAT(files, UnorderedElementsAre("a.png", "b.jpg", "c.jpeg"));
    std::vector<std::string> imagesInOrder = enumerated(cDrive, false);
    imagesInOrder.erase(std::remove_if(imagesInOrder.begin(), imagesInOrder.end(),
                                       [&](const std::string& name) {
                                           return std::find(files.begin(), files.end(), name) == files.end();
                                       }),
                        imagesInOrder.end());
    EXPECT_EQ(files, imagesInOrder);
    EXPECT_EQ(highlightedRow(), nullptr);
    ASSERT_NE(ui.find("##drive"), nullptr);
    EXPECT_EQ(ui.find("##drive")->face, "C:/");
}

TEST_F(FileBrowser, PrintsTheDriveListOnEveryFrameWhileOpen) {
    ui.runFrame();
    EXPECT_EQ(takeStdout(), "") << "a closed browser reads nothing";
    openBrowser();
    ui.runFrame();
    EXPECT_EQ(takeStdout(), "Drives available:\nc:\\ \nd:\\ \nDrives available:\nc:\\ \nd:\\ \n");
}

TEST_F(FileBrowser, FolderClicksAndTheUpArrowWalkTheTree) {
    makeFolder("Users/Public/inner");
    openBrowser();

    ui.click("Users");
    EXPECT_STREQ(textureBrowserState.currentDirectory, "C:/Users");
    EXPECT_THAT(rows(), ElementsAre("Users")) << "a folder click lists the folder from the next frame";
    ui.runFrame();
    EXPECT_THAT(rows(), ElementsAre("Public"));
    ui.click("Public");
    EXPECT_STREQ(textureBrowserState.currentDirectory, "C:/Users\\Public");

    ui.click("<--");
    EXPECT_STREQ(textureBrowserState.currentDirectory, "C:/Users");
    EXPECT_THAT(rows(), ElementsAre("Public")) << "going up lists the parent in the same frame";
    ui.click("<--");
    EXPECT_STREQ(textureBrowserState.currentDirectory, "C:/");
    ui.click("<--");
    EXPECT_STREQ(textureBrowserState.currentDirectory, "C:/");
    EXPECT_THAT(rows(), ElementsAre("Users"));
}

TEST_F(FileBrowser, ChoosingADriveListsItAtOnceAndKeepsTheSelectedPosition) {
    makeFile("x.png");
    makeFile("y.png");
    for (const char* name : {"p.png", "q.png", "r.png"})
        std::ofstream(dDrive / name) << "x";
    openBrowser();
    const std::string second = rows()[1];
    ui.click(second);
    EXPECT_EQ(textureBrowserState.selectedFileIndex, 1);

    ui.click("##drive");
    ui.click("d:/");
    EXPECT_STREQ(textureBrowserState.currentDirectory, "d:/");
    EXPECT_EQ(rows(), enumerated(dDrive, false));
    EXPECT_EQ(textureBrowserState.selectedFileIndex, 1);
    ASSERT_NE(highlightedRow(), nullptr);
    EXPECT_EQ(highlightedRow()->label, rows()[1]);
}

TEST_F(FileBrowser, ConfirmCreatesTheNamedFolderInTheCurrentOne) {
    makeFolder("Users");
    openBrowser();
    ui.click("Users");
    ui.click("New Folder");
    ui.runFrame();
    ui.click("##newFloderNameInputText", "Folder Name");
    ui.type("x");
    ui.click("Confirm", "Folder Name");
    EXPECT_TRUE(fs::is_directory(cDrive / "Users" / "x"));
    EXPECT_THAT(runtime.logLines(), IsEmpty());
    ui.runFrame();
    EXPECT_EQ(ui.find("Confirm"), nullptr) << "the name popup closes";
    EXPECT_THAT(rows(), ElementsAre("x"));
    EXPECT_STREQ(textureBrowserState.currentDirectory, "C:/Users");
}

struct ConfirmCase {
    const char* what;
    const char* name;
    bool logged;
};

class FolderNameConfirm : public BrowserFixture, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(FolderNameConfirm, CreatesNothingWhenTheNameIsTakenOrEmpty) {
    makeFolder("existing");
    makeFile("taken.txt");
    openBrowser();
    ui.click("New Folder");
    ui.runFrame();
    ui.click("##newFloderNameInputText", "Folder Name");
    ui.type(GetParam().name);
    ui.click("Confirm", "Folder Name");
    ui.runFrame();

    EXPECT_THAT(enumerated(cDrive, true), ElementsAre("existing"));
    EXPECT_TRUE(fs::is_regular_file(cDrive / "taken.txt"));
    EXPECT_EQ(ui.find("Confirm"), nullptr) << "the name popup closes";
    EXPECT_STREQ(textureBrowserState.currentDirectory, "C:/");
    if (GetParam().logged) {
        ASSERT_EQ(runtime.logLines().size(), 1u);
        const std::string& line = runtime.logLines()[0];
        EXPECT_EQ(line.rfind("filesystem error: cannot create directory", 0), 0u) << line;
        EXPECT_NE(line.find(std::strerror(EEXIST)), std::string::npos) << line;
        EXPECT_NE(line.find((cDrive / "taken.txt").string()), std::string::npos) << line;
    } else {
        EXPECT_THAT(runtime.logLines(), IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Names, FolderNameConfirm,
                         ::testing::Values(ConfirmCase{"EmptyName", "", false},
                                           ConfirmCase{"ExistingFolder", "existing", false},
                                           ConfirmCase{"ExistingFile", "taken.txt", true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(FileBrowser, AFolderDeletedWhileShownLogsTheErrorAndListsItsParent) {
    makeFolder("gone");
    makeFile("a.png");
    openBrowser();
    ui.click("gone");
    ui.runFrame();
    fs::remove(cDrive / "gone");

    ui.runFrame();
    ASSERT_EQ(runtime.logLines().size(), 1u);
    const std::string& line = runtime.logLines()[0];
    EXPECT_EQ(line.rfind("error : filesystem error: ", 0), 0u) << line;
    EXPECT_NE(line.find(std::strerror(ENOENT)), std::string::npos) << line;
    EXPECT_STREQ(textureBrowserState.currentDirectory, "C:/");
    ui.runFrame();
    EXPECT_THAT(rows(), UnorderedElementsAre("a.png"));
    EXPECT_EQ(runtime.logLines().size(), 1u);
    EXPECT_TRUE(browserOpen());
}

TEST_F(FileBrowser, ADriveThatCannotBeReadSaysSoEveryFrameUntilAnotherIsChosen) {
    platform::mapDrive('d', root / "no-medium");
    makeFile("a.png");
    openBrowser();
    ui.click("##drive");
    ui.click("d:/");
    ui.runFrame();
    ui.runFrame();
    EXPECT_STREQ(textureBrowserState.currentDirectory, "d:/");
    EXPECT_GE(runtime.logLines().size(), 3u);
    for (const std::string& line : runtime.logLines())
        EXPECT_EQ(line.rfind("error : ", 0), 0u) << line;

    ui.click("##drive");
    ui.click("c:/");
    const std::size_t logged = runtime.logLines().size();
    ui.runFrame();
    EXPECT_EQ(runtime.logLines().size(), logged);
    EXPECT_THAT(rows(), ElementsAre("a.png"));
}

TEST_F(FileBrowser, CancelClosesThePopupAndWritesNothing) {
    makeFile("a.png");
    openBrowser();
    ui.click("a.png");
    ui.click("Cancel", "Select an image");
    ui.runFrame();
    EXPECT_FALSE(browserOpen());
    EXPECT_STREQ(texture->texturePath, "");
}

struct SelectCase {
    const char* what;
    int selectedFileIndex;
    bool imagesHere;
};

class SelectWithoutAListedFile : public BrowserFixture, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(SelectWithoutAListedFile, WritesNothingAndStaysOpen) {
    makeFolder("folder");
    if (GetParam().imagesHere) {
        makeFile("a.png");
        makeFile("b.png");
    }
    writeFixedText(texture->texturePath, "C:/kept.png");
    textureBrowserState.selectedFileIndex = GetParam().selectedFileIndex;
    openBrowser();
    ui.click("Select", "Select an image");
    ui.runFrame();
    EXPECT_STREQ(texture->texturePath, "C:/kept.png");
    EXPECT_TRUE(browserOpen());
}

INSTANTIATE_TEST_SUITE_P(Indexes, SelectWithoutAListedFile,
                         ::testing::Values(SelectCase{"NothingPicked", -1, true},
                                           SelectCase{"NoImagesHere", 0, false},
                                           SelectCase{"LeftFromALongerList", 2, true}),
                         [](const auto& info) { return std::string(info.param.what); });

// Each textured kind has its own browser, its own remembered folder and its own item field.
struct KindCase {
    const char* what;
    FileBrowserState* state;
    std::function<const char*(BrowserFixture&)> pickBrowser; // sets the browser; the item's path
};

class SelectForEachKind : public BrowserFixture, public ::testing::WithParamInterface<KindCase> {};

TEST_P(SelectForEachKind, WritesTheFullPathIntoItsItemAndCloses) {
    makeFile("Users/a.png");
    makeFile("Users/b.png");
    const char* texturePath = GetParam().pickBrowser(*this);
    openBrowser();
    ui.click("Users");
    ui.runFrame();
    ui.click("a.png");
    ui.click("Select", "Select an image");
    EXPECT_STREQ(texturePath, "C:/Users\\a.png");
    ui.runFrame();
    EXPECT_FALSE(browserOpen());

    for (FileBrowserState* state : {&textureBrowserState, &tileBrowserState, &rotatedTileBrowserState})
        EXPECT_STREQ(state->currentDirectory, state == GetParam().state ? "C:/Users" : "C:/");
}

INSTANTIATE_TEST_SUITE_P(Kinds, SelectForEachKind,
                         ::testing::Values(KindCase{"Texture", &textureBrowserState,
                                                    [](BrowserFixture& fixture) {
                                                        return fixture.texture->texturePath;
                                                    }},
                                           KindCase{"Tile", &tileBrowserState,
                                                    [](BrowserFixture& fixture) {
                                                        auto tile = std::make_shared<CanvasDrawTile>();
                                                        fixture.browse = [&fixture, tile] {
                                                            fixture.plugin.renderTileFileBrowser(tile);
                                                        };
                                                        return static_cast<const char*>(tile->texturePath);
                                                    }},
                                           KindCase{"RotatedTile", &rotatedTileBrowserState,
                                                    [](BrowserFixture& fixture) {
                                                        auto tile = std::make_shared<CanvasDrawRotatedTile>();
                                                        fixture.browse = [&fixture, tile] {
                                                            fixture.plugin.renderRotatedTileFileBrowser(tile);
                                                        };
                                                        return static_cast<const char*>(tile->texturePath);
                                                    }}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(FileBrowser, PathsLongerThanTheirBuffersAreCutAndStayTerminated) {
    const std::string a(100, 'a');
    const std::string b(100, 'b');
    const std::string c(100, 'c');
    makeFolder(fs::path(a) / b / c);
    const std::string image = std::string(40, 'i') + ".png";
    makeFile(fs::path(a) / image);
    openBrowser();
    ui.click(a);
    ui.runFrame();
    ui.click(image);
    ui.click("Select", "Select an image");
    const std::string imagePath = "C:/" + a + "\\" + image;
    EXPECT_EQ(std::string(texture->texturePath), imagePath.substr(0, 127));

    openBrowser();
    ui.click(b);
    ui.runFrame();
    ui.click(c);
    const std::string deepPath = "C:/" + a + "\\" + b + "\\" + c;
    EXPECT_EQ(std::string(textureBrowserState.currentDirectory), deepPath.substr(0, 255));
    ui.runFrame();
    EXPECT_EQ(runtime.logLines().size(), 1u) << "the cut path names no folder: the browser goes up";
    EXPECT_EQ(std::string(textureBrowserState.currentDirectory), "C:/" + a + "\\" + b);
}
// The popup keeps its fixed size, so the listing scrolls rather than grows, and the buttons
// stand where a user finds them every time.
TEST_F(FileBrowser, ThePopupAndItsPartsHaveTheirFixedSizes) {
    for (int i = 0; i < 40; ++i)
        makeFolder("folder" + std::to_string(i));
    openBrowser();
    ui.runFrame();
    const ImGuiWindow* popup = ImGui::FindWindowByName("Select an image");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Size.x, 600.0f);
    EXPECT_EQ(popup->Size.y, 429.0f);
    const auto childHeight = [&](const char* id) {
        for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows)
            if (window->ParentWindow == popup && std::strstr(window->Name, id) != nullptr)
                return window->Size.y;
        return -1.0f;
    };
    EXPECT_EQ(childHeight("##fullPath"), 35.0f);
    EXPECT_EQ(childHeight("##directories"), 321.0f) << "three quarters of 429, which Dear ImGui floors";

    struct Button {
        const char* label;
        float width, height;
    };
    for (const Button& b :
         {Button{"New Folder", 100, 19}, Button{"Cancel", 100, 30}, Button{"Select", 100, 30}}) {
        SCOPED_TRACE(b.label);
        const RecordedItem* button = ui.find(b.label, "Select an image");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->max.x - button->min.x, b.width);
        EXPECT_EQ(button->max.y - button->min.y, b.height);
    }
    EXPECT_EQ(ui.find("Select", "Select an image")->min.x - popup->Pos.x, 492.0f);
}
} // namespace
