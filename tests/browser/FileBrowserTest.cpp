/*
 * Drives the image browser popup with simulated frames, clicks and typing, and checks what it
 * lists, what it writes into the item and what it logs. The usual path is to put files under drive
 * c, open the browser, click rows, settle and press a button. A folder click changes the current
 * directory at once, but the rows follow after a reading and another frame, which is why settle()
 * stands between a click and a look at the new rows. The browser states are globals that hold the
 * folder and the selected index, and tests read them directly or set them before opening.
 */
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

using FileBrowser = BrowserFixture;

TEST_F(FileBrowser, FirstOpenListsFoldersThenImageFilesOfAnyCaseWithNothingHighlighted) {
    for (const char* folder : {"zeta", "g.png", "alpha"})
        makeFolder(folder);
    // The last four must not be listed. "f.png.txt" and "h.jpg.bak" end in another extension, and
    // std::filesystem gives the bare name ".png" no extension at all.
    for (const char* file :
         {"a.png", "b.jpg", "c.jpeg", "d.PNG", "E.Jpg", "f.JPEG", "e.gif", ".png", "f.png.txt", "h.jpg.bak"})
        makeFile(file);
    openBrowser();

    EXPECT_THAT(rows(), ElementsAre("alpha", "g.png", "zeta", "a.png", "b.jpg", "c.jpeg", "d.PNG", "E.Jpg",
                                    "f.JPEG"));
    EXPECT_EQ(highlightedRow(), nullptr);
    ASSERT_NE(ui.find("##drive"), nullptr);
    EXPECT_EQ(ui.find("##drive")->face, "C:/");
}

// Explorer's order whatever order the folder gives: folders, then files, each without case
// and with numbers by value.
TEST_F(FileBrowser, ListsFoldersThenFilesInExplorersOrder) {
    for (const char* folder : {"folder_20", "Folder_6", "folder_100", "b", "A"})
        makeFolder(folder);
    for (const char* file : {"shot10.png", "Shot9.jpg", "shot1.PNG", "a.png", "0.jpeg"})
        makeFile(file);
    openBrowser();
    EXPECT_THAT(rows(), ElementsAre("A", "b", "Folder_6", "folder_20", "folder_100", "0.jpeg", "a.png",
                                    "shot1.PNG", "Shot9.jpg", "shot10.png"));
    clickRow("Shot9.jpg");
    // The index counts image files and skips the folders above them: 0.jpeg is 0, a.png 1,
    // shot1.PNG 2 and Shot9.jpg 3, although it is the ninth row.
    EXPECT_EQ(textureBrowserState.selectedFileIndex, 3);
    ui.click("Select", "Select an image");
    // The root already ends in a slash, so no separator is added before the name.
    EXPECT_STREQ(texture->texturePath, "C:/Shot9.jpg");
}

// Names are data: never a format, never an id. Two names that differ only after "##" would
// share one id if the name were the label.
TEST_F(FileBrowser, NamesShowExactlyAsTheyAreAndEachRowIsItsOwn) {
    const std::vector<std::string> folders = {"%n%n", "%s folder", "a##b", "a##c", "caf\xc3\xa9", "##"};
    const std::vector<std::string> files = {"%d%s.png", "x##y.png", "x##z.png", "\xc3\xa9t\xc3\xa9.jpg"};
    for (const std::string& folder : folders)
        makeFolder(folder);
    for (const std::string& file : files)
        makeFile(file);
    openBrowser();
    // '#' has a lower code than '%', so "##" leads the folders. The last file starts with a UTF-8
    // byte above the ASCII range and so follows x.
    EXPECT_THAT(rows(), ElementsAre("##", "%n%n", "%s folder", "a##b", "a##c", "caf\xc3\xa9", "%d%s.png",
                                    "x##y.png", "x##z.png", "\xc3\xa9t\xc3\xa9.jpg"));
    clickRow("x##z.png");
    ui.runFrame();
    EXPECT_EQ(highlightedName(), "x##z.png");
    ui.click("Select", "Select an image");
    EXPECT_STREQ(texture->texturePath, "C:/x##z.png");

    // Choosing a file closed the popup, so it has to be opened again before a folder can be
    // clicked.
    openBrowser();
    clickRow("a##c");
    EXPECT_STREQ(textureBrowserState.currentDirectory, "C:/a##c");
    EXPECT_THAT(runtime.logLines(), IsEmpty());
}

TEST_F(FileBrowser, PrintsTheDriveListOnEveryFrameWhileOpen) {
    ui.runFrame();
    EXPECT_EQ(takeStdout(), "") << "a closed browser reads nothing";
    startBrowser();
    ui.runFrame();
    // Two frames, two lists: startBrowser() runs the first and runFrame() the second.
    EXPECT_EQ(takeStdout(), "Drives available:\nc:\\ \nd:\\ \nDrives available:\nc:\\ \nd:\\ \n");
}

TEST_F(FileBrowser, FolderClicksAndTheUpArrowWalkTheTree) {
    makeFolder("Users/Public/inner");
    openBrowser();

    clickRow("Users");
    EXPECT_STREQ(textureBrowserState.currentDirectory, "C:/Users");
    EXPECT_THAT(rows(), ElementsAre("Users")) << "a folder click lists the folder from the next frame";
    settle();
    EXPECT_THAT(rows(), ElementsAre("Public"));
    clickRow("Public");
    // Below the root, names are joined with a backslash, while the slash after the drive letter
    // stays. Later path checks rely on this mixed form.
    EXPECT_STREQ(textureBrowserState.currentDirectory, "C:/Users\\Public");

    ui.click("<--");
    EXPECT_STREQ(textureBrowserState.currentDirectory, "C:/Users");
    settle();
    EXPECT_THAT(rows(), ElementsAre("Public"));
    ui.click("<--");
    EXPECT_STREQ(textureBrowserState.currentDirectory, "C:/");
    // The root has no parent, so a further click leaves the directory as it is.
    ui.click("<--");
    EXPECT_STREQ(textureBrowserState.currentDirectory, "C:/");
    settle();
    EXPECT_THAT(rows(), ElementsAre("Users"));
}

TEST_F(FileBrowser, ChoosingADriveListsItAndKeepsTheSelectedPosition) {
    makeFile("x.png");
    makeFile("y.png");
    for (const char* name : {"p.png", "q.png", "r.png"})
        std::ofstream(dDrive / name) << "x";
    openBrowser();
    const std::string second = rows()[1];
    clickRow(second);
    EXPECT_EQ(textureBrowserState.selectedFileIndex, 1);

    ui.click("##drive");
    ui.click("d:/");
    EXPECT_STREQ(textureBrowserState.currentDirectory, "d:/");
    settle();
    EXPECT_THAT(rows(), ElementsAre("p.png", "q.png", "r.png"));
    // The index is kept, not the file: 1 meant y.png on drive c and means q.png among the three
    // files of drive d.
    EXPECT_EQ(textureBrowserState.selectedFileIndex, 1);
    EXPECT_EQ(highlightedName(), "q.png");
}

TEST_F(FileBrowser, ConfirmCreatesTheNamedFolderInTheCurrentOne) {
    makeFolder("Users");
    openBrowser();
    clickRow("Users");
    ui.click("New Folder");
    // The click asks for the popup; this frame puts its widgets into the record, where the next
    // click looks for them.
    ui.runFrame();
    // The label has to match the widget's own spelling, letter for letter.
    ui.click("##newFloderNameInputText", "Folder Name");
    ui.type("x");
    ui.click("Confirm", "Folder Name");
    EXPECT_TRUE(fs::is_directory(cDrive / "Users" / "x"));
    EXPECT_THAT(runtime.logLines(), IsEmpty());
    settle();
    EXPECT_EQ(ui.find("Confirm"), nullptr) << "the name popup closes";
    EXPECT_THAT(rows(), ElementsAre("x"));
    EXPECT_STREQ(textureBrowserState.currentDirectory, "C:/Users");
}

// The field what becomes the end of the test's name, so it may hold just letters, digits and
// underscores. The field logged tells whether confirming the name should leave a filesystem error
// in the log.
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

    // Looks at the host folder itself, so a folder made by mistake is found even if the listing
    // has not caught up.
    std::vector<std::string> folders;
    for (const auto& entry : fs::directory_iterator(cDrive))
        if (entry.is_directory()) folders.push_back(entry.path().filename().string());
    EXPECT_THAT(folders, ElementsAre("existing"));
    EXPECT_TRUE(fs::is_regular_file(cDrive / "taken.txt"));
    EXPECT_EQ(ui.find("Confirm"), nullptr) << "the name popup closes";
    EXPECT_STREQ(textureBrowserState.currentDirectory, "C:/");
    // std::filesystem does not treat creating a folder that already exists as an error, so that
    // case stays silent. A regular file of the same name is an error and gives EEXIST.
    if (GetParam().logged) {
        ASSERT_EQ(runtime.logLines().size(), 1u);
        const std::string& line = runtime.logLines()[0];
        EXPECT_EQ(line.rfind("filesystem error: cannot create directory", 0), 0u) << line;
        // The expected text comes from strerror, so the check follows the wording of the system it
        // runs on.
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
    clickRow("gone");
    settle();
    fs::remove(cDrive / "gone");

    // No click comes between the removal and this call: the browser has to notice the loss by
    // reading the shown folder again. This round logs the error and moves to the parent, and the
    // next one lists the parent.
    settle();
    ASSERT_EQ(runtime.logLines().size(), 1u);
    const std::string& line = runtime.logLines()[0];
    EXPECT_EQ(line.rfind("error : filesystem error: ", 0), 0u) << line;
    EXPECT_NE(line.find(std::strerror(ENOENT)), std::string::npos) << line;
    EXPECT_STREQ(textureBrowserState.currentDirectory, "C:/");
    settle();
    EXPECT_THAT(rows(), UnorderedElementsAre("a.png"));
    EXPECT_EQ(runtime.logLines().size(), 1u);
    EXPECT_TRUE(browserOpen());
}

TEST_F(FileBrowser, ADriveThatCannotBeReadSaysSoOnEveryReadingUntilAnotherIsChosen) {
    // This folder is not created, so the drive is mapped and offered in the combo, but reading it
    // fails.
    platform::mapDrive('d', root / "no-medium");
    makeFile("a.png");
    openBrowser();
    ui.click("##drive");
    ui.click("d:/");
    for (int reading = 0; reading < 3; ++reading)
        settle();
    // Unlike a deleted folder, a drive's root has no parent to fall back to, so the browser stays
    // there and logs again with each reading.
    EXPECT_STREQ(textureBrowserState.currentDirectory, "d:/");
    // A lower bound, because the clicks run frames of their own that may add readings to the three
    // asked for here.
    EXPECT_GE(runtime.logLines().size(), 3u);
    for (const std::string& line : runtime.logLines())
        EXPECT_EQ(line.rfind("error : ", 0), 0u) << line;

    ui.click("##drive");
    ui.click("c:/");
    // Counted after the click, since its frames may still log a failure for the old drive. From
    // here on the count must not move.
    const std::size_t logged = runtime.logLines().size();
    settle();
    EXPECT_EQ(runtime.logLines().size(), logged);
    EXPECT_THAT(rows(), ElementsAre("a.png"));
}

TEST_F(FileBrowser, CancelClosesThePopupAndWritesNothing) {
    makeFile("a.png");
    openBrowser();
    clickRow("a.png");
    ui.click("Cancel", "Select an image");
    // browserOpen() looks at the last frame, and the click's own frames may still have drawn the
    // popup.
    ui.runFrame();
    EXPECT_FALSE(browserOpen());
    EXPECT_STREQ(texture->texturePath, "");
}

// With images the folder holds two files, so the valid indexes are 0 and 1. Index 2 is one past
// the end, -1 means no choice, and 0 is out of range when the list is empty.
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
    // Starting from a path that is not empty tells "nothing written" apart from "cleared".
    writeFixedText(texture->texturePath, "C:/kept.png");
    // Set before opening, so the case also relies on opening the browser keeping the index it
    // finds.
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
    // The pointer leads into the item's own text field, so it shows the new path after the click
    // without being fetched again. The item has to outlive the test body.
    const char* texturePath = GetParam().pickBrowser(*this);
    openBrowser();
    clickRow("Users");
    settle();
    clickRow("a.png");
    ui.click("Select", "Select an image");
    EXPECT_STREQ(texturePath, "C:/Users\\a.png");
    ui.runFrame();
    EXPECT_FALSE(browserOpen());

    // Walking into Users must move just the browser under test; the other two still stand at the
    // root.
    for (FileBrowserState* state : {&textureBrowserState, &tileBrowserState, &rotatedTileBrowserState})
        EXPECT_STREQ(state->currentDirectory, state == GetParam().state ? "C:/Users" : "C:/");
}

INSTANTIATE_TEST_SUITE_P(Kinds, SelectForEachKind,
                         ::testing::Values(KindCase{"Texture", &textureBrowserState,
                                                    [](BrowserFixture& fixture) {
                                                        return fixture.texture->texturePath.chars();
                                                    }},
                                           KindCase{"Tile", &tileBrowserState,
                                                    [](BrowserFixture& fixture) {
                                                        auto tile = std::make_shared<CanvasDrawTile>();
                                                        // The lambda holds a shared pointer to the tile. As
                                                        // long as it stays in browse, the tile lives and the
                                                        // path pointer returned below remains valid.
                                                        fixture.browse = [&fixture, tile] {
                                                            fixture.plugin.renderTileFileBrowser(tile);
                                                        };
                                                        return static_cast<const char*>(tile->texturePath);
                                                    }},
                                           KindCase{"RotatedTile", &rotatedTileBrowserState,
                                                    [](BrowserFixture& fixture) {
                                                        auto tile = std::make_shared<CanvasDrawRotatedTile>();
                                                        // Keeps the rotated tile alive in the same way.
                                                        fixture.browse = [&fixture, tile] {
                                                            fixture.plugin.renderRotatedTileFileBrowser(tile);
                                                        };
                                                        return static_cast<const char*>(tile->texturePath);
                                                    }}),
                         [](const auto& info) { return std::string(info.param.what); });

// Deep folders are common: a path up to 1023 characters is taken whole; a longer one is refused
// with one line and never cut, since a cut path names another file or none.
TEST_F(FileBrowser, PathsUpToTheirFieldsLengthAreTakenWholeAndLongerOnesRefused) {
    const std::vector<std::string> levels = {std::string(200, 'a'), std::string(200, 'b'),
                                             std::string(200, 'c'), std::string(200, 'd')};
    std::string folder = "C:/";
    fs::path hostFolder;
    for (const std::string& level : levels) {
        // Mirrors the browser's joining: nothing is added after "C:/", and a backslash goes before
        // each later level.
        folder = folder + (folder == "C:/" ? "" : "\\") + level;
        hostFolder /= level;
    }
    // 3 + 4 * 200 + 3 separators = 806 characters, then a separator and the name.
    const std::string fits = std::string(1023 - folder.size() - 1 - 4, 'i') + ".png";
    const std::string tooLong = std::string(1024 - folder.size() - 1 - 4, 'j') + ".png";
    makeFile(hostFolder / fits);
    makeFile(hostFolder / tooLong);
    openBrowser();
    // Each level must be read before the next one has a row to click.
    for (const std::string& level : levels) {
        clickRow(level);
        settle();
    }
    ASSERT_EQ(std::string(textureBrowserState.currentDirectory), folder);

    // The two names differ from their first letter on, so clickRow() finds the right row even when
    // the listing cuts them.
    clickRow(tooLong);
    ui.click("Select", "Select an image");
    EXPECT_STREQ(texture->texturePath, "") << "nothing written";
    ASSERT_EQ(runtime.logLines().size(), 1u);
    EXPECT_EQ(runtime.logLines()[0], "error : the path is longer than 1023 characters and was not taken: " +
                                         folder + "\\" + tooLong);
    // The refusal leaves the popup open, so the shorter name can be chosen without opening it
    // again.
    ui.runFrame();
    EXPECT_TRUE(browserOpen());

    clickRow(fits);
    ui.click("Select", "Select an image");
    EXPECT_EQ(std::string(texture->texturePath), folder + "\\" + fits);
    // With the terminating zero the path takes 1024 bytes.
    EXPECT_EQ(std::strlen(texture->texturePath), 1023u);
    ui.runFrame();
    EXPECT_FALSE(browserOpen());
}

TEST_F(FileBrowser, AFolderWhosePathWouldNotFitIsNotEntered) {
    const std::vector<std::string> levels = {std::string(200, 'a'), std::string(200, 'b'),
                                             std::string(200, 'c'), std::string(200, 'd')};
    const std::string last(217, 'e'); // its path: 3 + 4 * 200 + 4 separators + 217 = 1024 characters
    fs::path hostFolder;
    for (const std::string& level : levels)
        hostFolder /= level;
    makeFolder(hostFolder / last);
    openBrowser();
    for (const std::string& level : levels) {
        clickRow(level);
        settle();
    }
    const std::string parent = textureBrowserState.currentDirectory;
    clickRow(last);
    ui.runFrame();
    EXPECT_EQ(std::string(textureBrowserState.currentDirectory), parent);
    // The parent is still listed, with the refused folder as its one row. That row may be cut,
    // hence showsName() and not a plain comparison.
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_TRUE(showsName(rows()[0], last)) << rows()[0];
    ASSERT_EQ(runtime.logLines().size(), 1u);
    EXPECT_EQ(runtime.logLines()[0].rfind("error : the path is longer than 1023 characters", 0), 0u);
}

// One unreadable entry does not hide the others, and the folder is reported once per visit.
TEST_F(FileBrowser, UnreadableEntriesAreSkippedWithOneLinePerVisit) {
    makeFolder("pictures/inner");
    makeFile("pictures/a.png");
    // A link that points to itself cannot be resolved and gives ELOOP. The next one points to a
    // missing file and gives ENOENT; its .png name would otherwise qualify it for the list.
    fs::create_symlink("loop", cDrive / "pictures" / "loop");
    fs::create_symlink(cDrive / "pictures" / "nowhere", cDrive / "pictures" / "vanished.png");
    makeFolder("other");
    openBrowser();
    clickRow("pictures");
    settle();
    EXPECT_THAT(rows(), ElementsAre("inner", "a.png"));
    // The click and settle() run several frames in this folder, yet one line is logged, naming
    // both entries.
    ASSERT_EQ(runtime.logLines().size(), 1u);
    const std::string& line = runtime.logLines()[0];
    EXPECT_EQ(line.rfind("error : skipped unreadable entries in C:/pictures:", 0), 0u) << line;
    EXPECT_NE(line.find("loop (" + std::string(std::strerror(ELOOP)) + ")"), std::string::npos) << line;
    EXPECT_NE(line.find("vanished.png (" + std::string(std::strerror(ENOENT)) + ")"), std::string::npos)
        << line;

    ui.click("<--");
    settle();
    EXPECT_EQ(runtime.logLines().size(), 1u) << "the parent reads well";
    // Going up and coming back counts as a new visit, so the same two entries are reported again.
    clickRow("pictures");
    settle();
    EXPECT_EQ(runtime.logLines().size(), 2u) << "a new visit, a new line";
}

// The user opened the popup to type a name: no click on the field is needed.
TEST_F(FileBrowser, TheFolderNamePopupTakesTheKeyboardAsItOpens) {
    openBrowser();
    ui.click("New Folder");
    // Two frames pass before typing: one for the popup to appear and one for the keyboard focus to
    // reach its field.
    ui.runFrame();
    ui.runFrame();
    ui.type("typed");
    ui.click("Confirm", "Folder Name");
    EXPECT_TRUE(fs::is_directory(cDrive / "typed"));
}

// The popup keeps its fixed size, so the listing scrolls rather than grows, and the buttons
// stand where a user finds them every time.
TEST_F(FileBrowser, ThePopupAndItsPartsHaveTheirFixedSizes) {
    // Forty rows overflow a listing of 321 pixels once a row is taller than about 8, so a popup
    // that grew with its content would fail the size checks.
    for (int i = 0; i < 40; ++i)
        makeFolder("folder" + std::to_string(i));
    openBrowser();
    ui.runFrame();
    const ImGuiWindow* popup = ImGui::FindWindowByName("Select an image");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Size.x, 600.0f);
    EXPECT_EQ(popup->Size.y, 429.0f);
    // Finds a child window by its parent and a part of its name, since Dear ImGui adds more text
    // around the id. The result -1 matches no expected height, so a missing child fails the check.
    const auto childHeight = [&](const char* id) {
        for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows)
            if (window->ParentWindow == popup && std::strstr(window->Name, id) != nullptr)
                return window->Size.y;
        return -1.0f;
    };
    EXPECT_EQ(childHeight("##fullPath"), 35.0f);
    // 429 * 0.75 = 321.75, which becomes 321.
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
    // Measured from the popup's left edge, so its place on the screen doesn't matter: 492 + 100 =
    // 592, which leaves 8 of the 600 pixels to the right of the button.
    EXPECT_EQ(ui.find("Select", "Select an image")->min.x - popup->Pos.x, 492.0f);
}
} // namespace

namespace {
// Escape closes the topmost popup only: the folder name first, then the browser itself, and
// creates nothing.
TEST_F(FileBrowser, EscapeClosesTheFolderNameThenTheBrowser) {
    openBrowser();
    ui.click("New Folder");
    ui.runFrame();
    ui.click("##newFloderNameInputText", "Folder Name");
    ui.type("x");
    ui.pressKey(ImGuiKey_Escape);
    // Runs frames after the key press, so the record shows what is left once the popup has closed.
    settle();
    EXPECT_EQ(ui.find("Confirm"), nullptr) << "the name popup closes";
    EXPECT_TRUE(browserOpen());
    // The name was typed but not confirmed, so the host folder must not have it.
    EXPECT_FALSE(fs::exists(cDrive / "x"));
    ui.pressKey(ImGuiKey_Escape);
    settle();
    EXPECT_FALSE(browserOpen());
}
} // namespace
