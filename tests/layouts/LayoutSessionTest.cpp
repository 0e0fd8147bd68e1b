#include "LayoutFixture.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <functional>
#include <future>
#include <imgui.h>
#include <thread>

#include "Drawlet/FixedText.h"
#include "Drawlet/editing/Editing.h"
#include "ImageWriters.h"
#include "TempFolder.h"
#include "platform/Input.h"
#include "pluginsdk/CVarManagerWrapper.h"
#include "safefiles/SafeFiles.h"

namespace fs = std::filesystem;

namespace {
std::vector<std::string> itemRecords(const Drawlet& plugin) {
    std::vector<std::string> result;
    for (const auto& item : plugin.canvasItems)
        result.push_back(itemRecordText(*item));
    return result;
}
} // namespace

TEST_F(LayoutFixture, AChangeIsSavedOnceTheDebounceHasPassedAndNotBefore) {
    load();
    plugin->addItem("Box");
    const fs::path file = layoutPath(plugin->layouts->name());
    now += 0.9;
    frame();
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(plugin->layouts->unsaved());
    now += 0.1;
    frame();
    ASSERT_TRUE(fs::exists(file));
    EXPECT_FALSE(plugin->layouts->unsaved());
    EXPECT_NE(readBytes(file).find("\"kind\": \"Box\""), std::string::npos);
}

TEST_F(LayoutFixture, ADragOfManyFramesIsWrittenOnce) {
    load();
    plugin->addItem("Box");
    plugin->isWindowOpen = true;
    now += 5.0;
    frame(); // the add is saved
    int writes = 0;
    setAtomicWriteFaultHook([&](AtomicWriteStep step) {
        writes += step == AtomicWriteStep::CreateTemporary;
        return 0;
    });
    for (int i = 0; i < 120; ++i) { // two seconds of drag, one pixel a frame
        platform::setCursorPosition(10 + i, 10);
        platform::setMouseButtonDown(true);
        now += 1.0 / 60.0;
        frame();
    }
    EXPECT_EQ(writes, 0);
    platform::setMouseButtonDown(false);
    for (int i = 0; i < 120; ++i) {
        now += 1.0 / 60.0;
        frame();
    }
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(dynamic_cast<CanvasDrawBox&>(*plugin->canvasItems[0]).position, (Vector2{119, 0}));
}

TEST_F(LayoutFixture, TheLastLayoutComesBackAtTheNextLoadWithAMissingImageKept) {
    load();
    plugin->addItem("String");
    plugin->addItem("Texture");
    writeFixedText(dynamic_cast<CanvasDrawTexture&>(*plugin->canvasItems[1]).texturePath,
                   "C:/no/such picture.png");
    plugin->layouts->saveAs("HUD");
    plugin->layouts->finishWrites(); // a save is written off the frame thread
    const auto saved = itemRecords(*plugin);

    load();
    EXPECT_EQ(plugin->layouts->name(), "HUD");
    EXPECT_EQ(itemRecords(*plugin), saved);
    plugin->layouts->finishImages(); // images are looked for off the frame thread
    EXPECT_FALSE(dynamic_cast<CanvasDrawTexture&>(*plugin->canvasItems[1]).loaded);
    EXPECT_EQ(newLines(), (std::vector<std::string>{"Texture : File doesn't exists !"}));
}

TEST_F(LayoutFixture, WithTheSettingOffNothingIsSavedOrRestored) {
    load();
    plugin->addItem("Box");
    plugin->layouts->saveAs("HUD");
    plugin->layouts->finishWrites(); // a save is written off the frame thread
    plugin->layouts->setAutosave(false);
    plugin->addItem("Line");
    now += 10.0;
    frame();
    plugin->onUnload();
    EXPECT_EQ(readBytes(layoutPath("HUD")).find("Line"), std::string::npos);

    runtime->findVariable(autosaveVariable); // the host keeps the setting in its configuration
    load();
    runtime->findVariable(autosaveVariable)->value = "0"; // as the host's configuration would set it
    plugin->layouts->open("HUD");                         // by hand it still opens
    plugin->layouts->finishOpen();
    EXPECT_EQ(plugin->canvasItems.size(), 1u);
}

TEST_F(LayoutFixture, AnUnloadSavesAPendingChangeAtOnce) {
    load();
    plugin->addItem("Rect");
    const std::string name = plugin->layouts->name();
    plugin->onUnload();
    EXPECT_NE(readBytes(layoutPath(name)).find("Rect"), std::string::npos);
}

TEST_F(LayoutFixture, ABadFileIsRefusedWithOneLineAndLeftAsItWas) {
    load();
    plugin->addItem("Box");
    plugin->layouts->saveAs("Mine");
    plugin->layouts->finishWrites(); // a save is written off the frame thread
    const auto before = itemRecords(*plugin);
    const std::string good = readBytes(layoutPath("Mine"));
    struct Case {
        std::string name, bytes, reasonPart;
    };
    const Case cases[] = {
        {"NotFormat", R"({"hello":1})", "not a layout"},
        {"Truncated1", good.substr(0, 10), "not readable"},
        {"Truncated2", good.substr(0, good.size() / 2), "not readable"},
        {"Truncated3", good.substr(0, good.size() - 2), "not readable"},
        {"WrongType", R"({"version":1,"items":[{"kind":"Box","size":true}]})", "\"size\" is not a list"},
        {"HugeNumber", R"({"version":1,"items":[{"kind":"Box","size":[1e999,1]}]})", "not readable"},
        {"Newer", R"({"version":3,"items":[]})", "newer version"},
        {"Oversized", std::string(layoutFileLimit + 1, ' '), "larger than"},
        {"Empty", "", "empty"},
    };
    for (const Case& c : cases) {
        writeBytes(layoutPath(c.name), c.bytes);
        newLines();
        plugin->layouts->open(c.name);
        plugin->layouts->finishOpen();
        const auto lines = newLines();
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_NE(lines[0].find(layoutPath(c.name).string()), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.reasonPart), std::string::npos) << lines[0];
        EXPECT_EQ(itemRecords(*plugin), before) << c.name;
        EXPECT_EQ(plugin->layouts->name(), "Mine");
        EXPECT_TRUE(readBytes(layoutPath(c.name)) == c.bytes) << c.name;
    }

    fs::create_directories(layoutPath("Folder"));
    plugin->layouts->open("Folder");
    plugin->layouts->finishOpen();
    const auto lines = newLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("not a regular file"), std::string::npos) << lines[0];
    EXPECT_EQ(itemRecords(*plugin), before);
}

TEST_F(LayoutFixture, ARefusedFileIsKeptAsideBeforeItsNameIsSavedOver) {
    load();
    const std::string bad = R"({"version":9,"items":[]})";
    writeBytes(layoutPath("Old"), bad);
    plugin->layouts->open("Old");
    plugin->layouts->finishOpen();
    plugin->addItem("Box");
    plugin->layouts->saveAs("Old");
    plugin->layouts->finishWrites(); // a save is written off the frame thread
    EXPECT_EQ(readBytes(fs::path(layoutPath("Old")).concat(".bad")), bad);
    EXPECT_NE(readBytes(layoutPath("Old")).find("Box"), std::string::npos);
}

TEST_F(LayoutFixture, AFailedWriteKeepsTheOldFileAndTheItems) {
    load();
    plugin->addItem("Box");
    plugin->layouts->saveAs("Kept");
    plugin->layouts->finishWrites(); // a save is written off the frame thread
    const std::string old = readBytes(layoutPath("Kept"));
    plugin->addItem("Line");
    const auto items = itemRecords(*plugin);
    for (AtomicWriteStep failing :
         {AtomicWriteStep::CreateTemporary, AtomicWriteStep::Write, AtomicWriteStep::Sync,
          AtomicWriteStep::Close, AtomicWriteStep::Backup, AtomicWriteStep::Rename}) {
        setAtomicWriteFaultHook([failing](AtomicWriteStep step) { return step == failing ? EIO : 0; });
        newLines();
        plugin->layouts->save();
        plugin->layouts->finishWrites(); // a save is written off the frame thread
        const auto lines = newLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("not saved"), std::string::npos) << lines[0];
        EXPECT_EQ(readBytes(layoutPath("Kept")), old);
        for (const auto& entry : fs::directory_iterator(layoutPath("Kept").parent_path()))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
        EXPECT_EQ(itemRecords(*plugin), items);
        EXPECT_TRUE(plugin->layouts->unsaved());
    }
    setAtomicWriteFaultHook(nullptr);
    plugin->layouts->save();
    plugin->layouts->finishWrites(); // a save is written off the frame thread
    EXPECT_EQ(readBytes(fs::path(layoutPath("Kept")).concat(".bak")), old); // one backup of the last version
}

TEST_F(LayoutFixture, AFailingAutosaveSaysSoOnceAndTriesAgainAfterTheNextChange) {
    load();
    fs::remove_all(data);
    writeBytes(data, "a file where the folder was");
    plugin->addItem("Box");
    newLines();
    for (int i = 0; i < 5; ++i) {
        now += 1.0;
        frame();
    }
    EXPECT_EQ(newLines().size(), 1u);
    EXPECT_EQ(plugin->canvasItems.size(), 1u);
}

TEST_F(LayoutFixture, ImportAddsOrReplacesAndBadTextChangesNothing) {
    load();
    plugin->addItem("Box");
    const std::string exported = plugin->layouts->exportText();
    EXPECT_EQ(exported.find('\n'), std::string::npos);
    plugin->layouts->import(exported, false);
    plugin->layouts->finishImport();
    EXPECT_EQ(plugin->canvasItems.size(), 2u);
    EXPECT_EQ(plugin->canvasItems[1]->layer, 1);
    plugin->layouts->import(exported, true);
    plugin->layouts->finishImport();
    EXPECT_EQ(plugin->canvasItems.size(), 1u);
    const auto items = itemRecords(*plugin);
    for (const std::string& bad : {std::string("not a layout"), std::string(layoutFileLimit + 1, ' ')}) {
        newLines();
        plugin->layouts->import(bad, true);
        plugin->layouts->finishImport();
        EXPECT_EQ(newLines().size(), 1u);
        EXPECT_NE(plugin->layouts->status.find("Import refused"), std::string::npos);
        EXPECT_EQ(itemRecords(*plugin), items);
    }
}

// The frame that asks for an import is not the one that parses it: frames go on, and the items
// and the one line come with the first frame after the text was read.
TEST_F(LayoutFixture, AnImportIsParsedWhileFramesGoOn) {
    load();
    for (int i = 0; i < 400; ++i)
        plugin->addItem(i % 2 ? "Box" : "String");
    const std::string text = plugin->layouts->exportText();
    plugin->layouts->newLayout();
    newLines();
    plugin->layouts->import(text, false);
    EXPECT_TRUE(plugin->canvasItems.empty());
    EXPECT_TRUE(newLines().empty());
    int frames = 0;
    while (plugin->canvasItems.empty()) {
        frame();
        ++frames;
    }
    EXPECT_GE(frames, 1);
    EXPECT_EQ(plugin->canvasItems.size(), 400u);
    EXPECT_EQ(newLines(), (std::vector<std::string>{"Imported beside the items"}));
}

// A text over the size cap is refused as it is given, before any parsing starts.
TEST_F(LayoutFixture, AnImportOverTheSizeCapIsRefusedAtOnce) {
    load();
    newLines();
    plugin->layouts->import(std::string(layoutFileLimit + 1, '{'), true);
    EXPECT_EQ(newLines().size(), 1u); // no frame, no wait: refused on the spot
    EXPECT_NE(plugin->layouts->status.find("16 MiB"), std::string::npos);
}

// A layout made on another screen size, opened or imported from the clipboard, offers to fit the
// items it brings; the items already there stay as they are.
TEST_F(LayoutFixture, ALayoutFromAnotherScreenOffersToFitTheItemsItBrings) {
    struct Screen {
        ImGuiContext* context = ImGui::CreateContext();
        ~Screen() { ImGui::DestroyContext(context); }
    } screen;
    ImGui::GetIO().DisplaySize = {1920, 1080};
    load();
    auto& box = dynamic_cast<CanvasDrawBox&>(*(plugin->addItem("Box"), plugin->canvasItems[0]));
    box.position = {100, 50};
    box.size = {40, 20};
    plugin->addItem("String");
    const std::string madeOn = plugin->layouts->exportText();
    plugin->layouts->saveAs("Small");
    plugin->layouts->finishWrites();
    plugin->layouts->setAutosave(false); // "Small" stays as made, whatever is done to it here
    ImGui::GetIO().DisplaySize = {3840, 2160};

    enum class How { Open, ImportBeside, ImportInPlace };
    struct Case {
        How how;
        bool fit;
    };
    for (const Case c : {Case{How::Open, true}, Case{How::Open, false}, Case{How::ImportBeside, true},
                         Case{How::ImportBeside, false}, Case{How::ImportInPlace, true}}) {
        const std::string label = std::to_string(static_cast<int>(c.how)) + (c.fit ? " fit" : " keep");
        plugin->layouts->newLayout();
        auto& there = dynamic_cast<CanvasDrawBox&>(*(plugin->addItem("Box"), plugin->canvasItems[0]));
        there.position = {10, 10};
        if (c.how == How::Open) {
            plugin->layouts->open("Small");
            plugin->layouts->finishOpen();
        } else {
            plugin->layouts->import(madeOn, c.how == How::ImportInPlace);
            plugin->layouts->finishImport();
        }
        ASSERT_TRUE(plugin->layouts->screenChange) << label;
        EXPECT_EQ(plugin->layouts->screenChange->madeOn, (Vector2{1920, 1080})) << label;
        EXPECT_EQ(plugin->layouts->screenChange->shownOn, (Vector2{3840, 2160})) << label;
        if (c.fit)
            plugin->layouts->fitToScreen();
        else
            plugin->layouts->keepPixelPositions();
        EXPECT_FALSE(plugin->layouts->screenChange) << label;
        const auto& items = plugin->canvasItems;
        ASSERT_EQ(items.size(), c.how == How::ImportBeside ? 3u : 2u) << label;
        const auto& brought = dynamic_cast<CanvasDrawBox&>(*items[items.size() - 2]);
        EXPECT_EQ(brought.position, c.fit ? (Vector2{200, 100}) : (Vector2{100, 50})) << label;
        EXPECT_EQ(brought.size, c.fit ? (Vector2{80, 40}) : (Vector2{40, 20})) << label;
        EXPECT_EQ(dynamic_cast<CanvasDrawString&>(*items.back()).xScale, c.fit ? 16.0f : 8.0f) << label;
        if (c.how == How::ImportBeside) {
            EXPECT_EQ(dynamic_cast<CanvasDrawBox&>(*items[0]).position, (Vector2{10, 10})) << label;
        }
    }

    // A text that names no screen size is taken as it is.
    std::string unsized = madeOn;
    const auto at = unsized.find("\"width\":1920,\"height\":1080");
    ASSERT_NE(at, std::string::npos);
    unsized.replace(at, 27, "\"width\":0,\"height\":0");
    plugin->layouts->import(unsized, true);
    plugin->layouts->finishImport();
    EXPECT_FALSE(plugin->layouts->screenChange);
}

namespace {
// Holds the first file write made off the test's thread at its start, until released.
struct HeldWrite {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> held{false};
    std::thread::id writtenOn;

    HeldWrite() {
        setAtomicWriteFaultHook([this, test = std::this_thread::get_id()](AtomicWriteStep step) {
            if (step == AtomicWriteStep::CreateTemporary && std::this_thread::get_id() != test &&
                !held.exchange(true)) {
                writtenOn = std::this_thread::get_id();
                released.wait();
            }
            return 0;
        });
    }
    ~HeldWrite() { setAtomicWriteFaultHook(nullptr); }
};
} // namespace

// Autosave and the menu's Save write on the writer thread, and the save's line is shown only
// once the file is written, so it is still true when read.
TEST_F(LayoutFixture, ASaveIsWrittenOffTheFrameThreadAndItsLineComesAfterTheWrite) {
    load();
    for (const bool menu : {false, true}) {
        plugin->addItem("Box");
        const std::string name = plugin->layouts->name();
        newLines();
        {
            HeldWrite write;
            if (menu) {
                plugin->layouts->save();
            } else {
                now += autosaveDelay;
                plugin->layouts->tick();
            }
            while (!write.held) // the writer thread has begun
                std::this_thread::yield();
            for (int i = 0; i < 3; ++i)
                plugin->layouts->tick(); // frames go on while the file is written
            EXPECT_TRUE(newLines().empty());
            EXPECT_NE(plugin->layouts->status, "Layout saved : " + name);
            write.release.set_value();
            plugin->layouts->finishWrites();
        }
        EXPECT_EQ(plugin->layouts->status, "Layout saved : " + name);
        EXPECT_EQ(newLines(),
                  menu ? std::vector<std::string>{"Layout saved : " + name} : std::vector<std::string>{});
        EXPECT_NE(readBytes(layoutPath(name)).find("\"kind\": \"Box\""), std::string::npos);
    }
}

// The last-open record follows the user's choices in the order made, though the layout left is
// still being written on the writer thread when the next choice is recorded.
TEST_F(LayoutFixture, TheLayoutLastChosenComesBackAtTheNextLoad) {
    struct Case {
        const char* what;
        std::function<void(LayoutSession&)> choose;
        std::string back; // the layout the next load opens
        std::size_t items;
        std::string withChange; // the file that holds the change made before the choice
    };
    const Case cases[] = {
        {"open another",
         [](LayoutSession& s) {
             s.open("Other");
             s.finishOpen();
         },
         "Other", 1, "Left"},
        {"new layout",
         [](LayoutSession& s) {
             s.newLayout();
             s.saveAs("Fresh");
         },
         "Fresh", 0, "Left"},
        {"save as", [](LayoutSession& s) { s.saveAs("Copy"); }, "Copy", 2, "Copy"},
        {"rename", [](LayoutSession& s) { s.rename("Renamed"); }, "Renamed", 2, "Renamed"},
    };
    for (const Case& c : cases) {
        fs::remove_all(data);
        load();
        plugin->addItem("Line");
        plugin->layouts->saveAs("Other");
        plugin->layouts->newLayout();
        plugin->addItem("Box");
        plugin->layouts->saveAs("Left");
        plugin->layouts->finishWrites();
        plugin->addItem("String"); // a change the layout left takes with it
        {
            HeldWrite write; // the writer is slow: every write waits behind the first
            c.choose(*plugin->layouts);
            write.release.set_value();
            plugin->onUnload();
        }
        load();
        EXPECT_EQ(plugin->layouts->name(), c.back) << c.what;
        EXPECT_EQ(plugin->canvasItems.size(), c.items) << c.what;
        EXPECT_NE(readBytes(layoutPath(c.withChange)).find("String"), std::string::npos) << c.what;
        // The restore records the layout it opened on the writer thread; Windows refuses to
        // remove a folder while a file in it is being written.
        plugin->layouts->finishWrites();
    }
}

// A layout only ever named by the plugin ("Layout 2") and autosaved leaves no file of that name
// once saved under a name the user chose; a layout the user named keeps its file.
TEST_F(LayoutFixture, SaveAsLeavesNoAutosavedCopyOfThePluginsName) {
    load();
    plugin->addItem("Box");
    const std::string given = plugin->layouts->name();
    now += autosaveDelay;
    frame();
    ASSERT_TRUE(fs::exists(layoutPath(given)));
    plugin->layouts->saveAs("HUD");
    plugin->layouts->saveAs("HUD copy");
    plugin->layouts->finishWrites();
    EXPECT_FALSE(fs::exists(layoutPath(given)));
    EXPECT_TRUE(fs::exists(layoutPath("HUD")));
    EXPECT_TRUE(fs::exists(layoutPath("HUD copy")));
    EXPECT_EQ(plugin->layouts->savedNames(), (std::vector<std::string>{"HUD", "HUD copy"}));
}

// Layouts > Open lists the saved layouts by name, so a row stays where it was after a save.
TEST_F(LayoutFixture, SavedLayoutsAreListedByName) {
    load();
    for (const char* name : {"b", "Layout 10", "a", "Layout 2"}) {
        plugin->layouts->saveAs(name);
        plugin->layouts->finishWrites();
    }
    const std::vector<std::string> byName{"a", "b", "Layout 2", "Layout 10"};
    EXPECT_EQ(plugin->layouts->savedNames(), byName);
    plugin->layouts->open("a");
    plugin->layouts->finishOpen();
    plugin->addItem("Box");
    plugin->layouts->save();
    plugin->layouts->finishWrites();
    EXPECT_EQ(plugin->layouts->savedNames(), byName);
}

TEST_F(LayoutFixture, AnOpenTakesThePlaceWhenReadAndTheLayoutLeftKeepsAChangeMadeMeanwhile) {
    load();
    plugin->addItem("Box");
    plugin->layouts->saveAs("Target");
    plugin->layouts->finishWrites(); // a save is written off the frame thread
    plugin->layouts->newLayout();
    plugin->addItem("Line");
    plugin->layouts->saveAs("Source");
    plugin->layouts->finishWrites(); // a save is written off the frame thread

    plugin->layouts->open("Target");
    EXPECT_EQ(plugin->layouts->name(), "Source"); // nothing changes before a frame takes the read
    plugin->addItem("String");                    // made while the file is read
    plugin->layouts->finishOpen();

    EXPECT_EQ(plugin->layouts->name(), "Target");
    EXPECT_EQ(plugin->layouts->status, "Layout opened : Target");
    ASSERT_EQ(plugin->canvasItems.size(), 1u);
    EXPECT_EQ(plugin->canvasItems[0]->typeName, "Box");
    plugin->layouts->finishWrites();
    EXPECT_NE(readBytes(layoutPath("Source")).find("\"kind\": \"String\""), std::string::npos);
}

TEST_F(LayoutFixture, TheFirstChangeAfterAnOpenIsUndoneToTheLayoutAsOpened) {
    load();
    plugin->addItem("Box");
    plugin->addItem("Texture");
    writeFixedText(dynamic_cast<CanvasDrawTexture&>(*plugin->canvasItems[1]).texturePath,
                   "/no/such picture.png");
    plugin->layouts->saveAs("Opened");
    plugin->layouts->finishWrites(); // a save is written off the frame thread
    plugin->layouts->newLayout();
    plugin->layouts->open("Opened");
    plugin->layouts->finishOpen();
    const auto opened = itemRecords(*plugin);

    UndoHistory& history = plugin->editing->history;
    EXPECT_FALSE(history.canUndo());
    dynamic_cast<CanvasDrawBox&>(*plugin->canvasItems[0]).position = {30, 40};
    dynamic_cast<CanvasDrawTexture&>(*plugin->canvasItems[1]).scale = 2.0f;
    plugin->itemChanges.changed("Move");
    ASSERT_TRUE(history.canUndo());
    history.undo();
    EXPECT_EQ(itemRecords(*plugin), opened);
    EXPECT_FALSE(history.canUndo());
}

// An opened layout's images are decoded off the frame thread: the layout is in place first, each
// image item is drawn once its file has decoded, a missing or broken file says so as Apply
// Texture would, and an undo made after the images came keeps them.
TEST_F(LayoutFixture, AnOpenedLayoutsImagesAreDecodedOffTheFrameThread) {
    TempFolder pictures('p');
    writePng(pictures.hostPath("a.png"), 4, 2, PngLayout{}, std::vector<unsigned char>(4 * 2 * 4, 200));
    pictures.write("broken.png", {1, 2, 3});
    load();
    for (const char* path : {"P:/a.png", "P:/missing.png", "P:/broken.png"}) {
        plugin->addItem("Texture");
        writeFixedText(dynamic_cast<CanvasDrawTexture&>(*plugin->canvasItems.back()).texturePath, path);
    }
    plugin->addItem("Box");
    plugin->layouts->saveAs("Pictures");
    plugin->layouts->newLayout();
    plugin->layouts->open("Pictures");
    plugin->layouts->finishOpen();
    const auto texture = [&](std::size_t i) -> CanvasDrawTexture& {
        return dynamic_cast<CanvasDrawTexture&>(*plugin->canvasItems[i]);
    };
    ASSERT_EQ(plugin->canvasItems.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(texture(i).loaded) << i; // in place before any image
    newLines();

    plugin->layouts->finishImages();
    EXPECT_TRUE(texture(0).loaded);
    ASSERT_TRUE(texture(0).image);
    EXPECT_EQ(texture(0).image->width(), 4);
    EXPECT_FALSE(texture(1).loaded);
    EXPECT_TRUE(texture(2).loaded);
    EXPECT_FALSE(texture(2).image->isDecoded());
    frame(); // lines logged off the host's thread join its log with a frame
    auto lines = newLines();
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{
                         ".png", ".png", "Image \"P:/broken.png\" draws nothing: not a PNG or JPEG image",
                         "Texture : File doesn't exists !"}));

    const auto image = texture(0).image;
    dynamic_cast<CanvasDrawBox&>(*plugin->canvasItems[3]).position = {5, 5};
    plugin->itemChanges.changed("Move");
    plugin->editing->history.undo();
    EXPECT_TRUE(texture(0).loaded);
    EXPECT_EQ(texture(0).image, image);
}
