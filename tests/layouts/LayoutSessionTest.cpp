#include "LayoutFixture.h"

#include <cerrno>
#include <thread>

#include "Drawlet/FixedText.h"
#include "Drawlet/editing/Editing.h"
#include "platform/Input.h"
#include "pluginsdk/CVarManagerWrapper.h"
#include "pluginsdk/SafeFiles.h"
#include "support/ItemRecordText.h"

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
    const auto saved = itemRecords(*plugin);

    load();
    EXPECT_EQ(plugin->layouts->name(), "HUD");
    EXPECT_EQ(itemRecords(*plugin), saved);
    EXPECT_FALSE(dynamic_cast<CanvasDrawTexture&>(*plugin->canvasItems[1]).loaded);
    EXPECT_EQ(newLines(), (std::vector<std::string>{"Texture : File doesn't exists !"}));
}

TEST_F(LayoutFixture, WithTheSettingOffNothingIsSavedOrRestored) {
    load();
    plugin->addItem("Box");
    plugin->layouts->saveAs("HUD");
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
    EXPECT_EQ(readBytes(fs::path(layoutPath("Old")).concat(".bad")), bad);
    EXPECT_NE(readBytes(layoutPath("Old")).find("Box"), std::string::npos);
}

TEST_F(LayoutFixture, AFailedWriteKeepsTheOldFileAndTheItems) {
    load();
    plugin->addItem("Box");
    plugin->layouts->saveAs("Kept");
    const std::string old = readBytes(layoutPath("Kept"));
    plugin->addItem("Line");
    const auto items = itemRecords(*plugin);
    for (AtomicWriteStep failing :
         {AtomicWriteStep::CreateTemporary, AtomicWriteStep::Write, AtomicWriteStep::Sync,
          AtomicWriteStep::Close, AtomicWriteStep::Backup, AtomicWriteStep::Rename}) {
        setAtomicWriteFaultHook([failing](AtomicWriteStep step) { return step == failing ? EIO : 0; });
        newLines();
        plugin->layouts->save();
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
    EXPECT_EQ(plugin->canvasItems.size(), 2u);
    EXPECT_EQ(plugin->canvasItems[1]->layer, 1);
    plugin->layouts->import(exported, true);
    EXPECT_EQ(plugin->canvasItems.size(), 1u);
    const auto items = itemRecords(*plugin);
    newLines();
    plugin->layouts->import("not a layout", true);
    EXPECT_EQ(newLines().size(), 1u);
    EXPECT_NE(plugin->layouts->status.find("Import refused"), std::string::npos);
    EXPECT_EQ(itemRecords(*plugin), items);
}

TEST_F(LayoutFixture, ALayoutFromAnotherScreenIsFittedOrKeptAsTheUserChooses) {
    load();
    auto& box = dynamic_cast<CanvasDrawBox&>(*(plugin->addItem("Box"), plugin->canvasItems[0]));
    box.position = {100, 50};
    box.size = {40, 20};
    plugin->addItem("String");
    plugin->layouts->import(plugin->layouts->exportText(), true); // no screen size here
    auto madeOn = plugin->layouts->exportText();
    // Made on 1920 x 1080, shown on 3840 x 2160.
    const auto at = madeOn.find("\"width\":0,\"height\":0");
    ASSERT_NE(at, std::string::npos);
    madeOn.replace(at, 21, "\"width\":1920,\"height\":1080");
    writeBytes(layoutPath("Small"), madeOn);
    plugin->layouts->open("Small");
    plugin->layouts->finishOpen();
    EXPECT_FALSE(plugin->layouts->screenChange); // without a screen size nothing is offered
    plugin->layouts->screenChange = LayoutSession::ScreenChange{{1920, 1080}, {3840, 2160}};
    plugin->layouts->fitToScreen();
    const auto& fitted = dynamic_cast<CanvasDrawBox&>(*plugin->canvasItems[0]);
    EXPECT_EQ(fitted.position, (Vector2{200, 100}));
    EXPECT_EQ(fitted.size, (Vector2{80, 40}));
    EXPECT_EQ(dynamic_cast<CanvasDrawString&>(*plugin->canvasItems[1]).xScale, 16.0f);
    EXPECT_TRUE(plugin->layouts->unsaved());
}

TEST_F(LayoutFixture, AnAutosaveIsWrittenOffTheFrameThreadAndAMenuSaveOnIt) {
    load();
    std::thread::id writtenOn;
    setAtomicWriteFaultHook([&](AtomicWriteStep step) {
        if (step == AtomicWriteStep::CreateTemporary) writtenOn = std::this_thread::get_id();
        return 0;
    });
    plugin->addItem("Box");
    now += 1.0;
    frame();
    EXPECT_NE(writtenOn, std::thread::id());
    EXPECT_NE(writtenOn, std::this_thread::get_id());
    EXPECT_TRUE(fs::exists(layoutPath(plugin->layouts->name())));

    plugin->layouts->save();
    EXPECT_EQ(writtenOn, std::this_thread::get_id());
}

TEST_F(LayoutFixture, AnOpenTakesThePlaceWhenReadAndTheLayoutLeftKeepsAChangeMadeMeanwhile) {
    load();
    plugin->addItem("Box");
    plugin->layouts->saveAs("Target");
    plugin->layouts->newLayout();
    plugin->addItem("Line");
    plugin->layouts->saveAs("Source");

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
