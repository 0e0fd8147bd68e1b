/*
 * Checks the life of the plugin object that singletonPlugin() hands out and deleteMe() ends: its
 * first fields, what a fresh object forgets, what outlives it in variables outside it, and the
 * order in which it lets go of its members. All tests share that one process-wide object, so each
 * ends it with deleteMe() to keep its fields out of the next test. Where a host is needed, the
 * HostRuntime is made before the plugin is touched, so it outlives the object that points to it.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Drawlet/Drawlet.h"
#include "Drawlet/FixedText.h"
#include "Drawlet/editor/EditorState.h"
#include "Drawlet/editor/ItemDetailsWindow.h"
#include "Drawlet/editor/EditorWindow.h"
#include "Drawlet/editor/SettingsPage.h"
#include "Drawlet/images/FileBrowser.h"
#include "pluginsdk/CVarManagerWrapper.h"
#include "pluginsdk/GameWrapper.h"
#include "pluginsdk/HostRuntime.h"
#include "pluginsdk/RecordingCanvas.h"
#include "support/PluginHost.h"

namespace {
TEST(PluginObject, StartsWithItsInitialFields) {
    Drawlet& plugin = singletonPlugin();
    // Nothing has connected this object to a host, so both wrappers below must still be null.
    EXPECT_EQ(plugin.selectedIndex, 0);
    EXPECT_FALSE(plugin.editWhileClosed);
    EXPECT_TRUE(plugin.canvasItems.empty());
    EXPECT_FALSE(plugin.isWindowOpen);
    EXPECT_EQ(plugin.windowTitle, "Drawlet v1.1");
    EXPECT_EQ(plugin.cvarManager, nullptr);
    EXPECT_EQ(plugin.gameWrapper, nullptr);
    deleteMe();
}

TEST(PluginObject, ANewObjectAfterDeleteMeKeepsTheProcessWideEditorState) {
    Drawlet& first = singletonPlugin();
    first.selectedIndex = 3;
    first.isWindowOpen = true;
    first.canvasItems.push_back(std::make_shared<CanvasDrawBox>());
    // From here on the values live outside the plugin object, so deleteMe() does not reach them.
    // The test does not put them back: a later test in the same process must not count on their
    // first values.
    selectedKindIndex = 5;
    writeFixedText(keyBindText, "F7");
    writeFixedText(tileBrowserState.currentDirectory, "d:/");
    tileBrowserState.selectedFileIndex = 2;
    deleteMe();

    Drawlet& second = singletonPlugin();
    EXPECT_EQ(second.selectedIndex, 0);
    EXPECT_TRUE(second.canvasItems.empty());
    EXPECT_FALSE(second.isWindowOpen);
    EXPECT_EQ(second.windowTitle, "Drawlet v1.1");
    EXPECT_EQ(selectedKindIndex, 5);
    EXPECT_STREQ(keyBindText, "F7");
    EXPECT_STREQ(tileBrowserState.currentDirectory, "d:/");
    EXPECT_EQ(tileBrowserState.selectedFileIndex, 2);
    // This browser was not touched above, so its directory shows that the two browsers keep
    // separate state.
    EXPECT_STREQ(textureBrowserState.currentDirectory, "C:/");
    deleteMe();
}

TEST(PluginObject, AnUnloadAndAFreshGetPluginStartTheEditorsOwnStateClean) {
    HostRuntime runtime;
    Drawlet& first = singletonPlugin();
    connectToHost(first, runtime);
    first.onLoad();
    // Each state gets a value unlike the one expected later, for example a canvas of 640 x 480
    // against 1920 x 1080, so a leftover cannot pass for a fresh start.
    first.editor->layoutName.ask("Save layout as", "Half typed");
    first.editor->packagePath.ask("Export layout package", "D:/old/package.zip");
    openDetailsWindow(first);
    first.editor->liveDetails.open = true;
    first.editor->pointerSearch.done = true;
    first.canvasSize.note({640, 480});
    first.onUnload();
    // onUnload() leaves the drawable in the runtime, so the test drops it itself, as plugin 1's,
    // before deleteMe() destroys the object whose items it draws.
    runtime.dropDrawables(1);
    deleteMe();

    Drawlet& second = singletonPlugin();
    EXPECT_EQ(second.editor->layoutName.popupToOpen, nullptr);
    EXPECT_STREQ(second.editor->layoutName.text, "");
    EXPECT_EQ(second.editor->packagePath.popupToOpen, nullptr);
    EXPECT_STREQ(second.editor->packagePath.text, "");
    EXPECT_FALSE(second.editor->itemDetails.open);
    EXPECT_FALSE(second.editor->liveDetails.open);
    EXPECT_FALSE(second.editor->pointerSearch.done) << "no pointer into the last plugin's items";
    // No size has been noted on this object, so these are the values canvasSize starts with.
    EXPECT_EQ(second.canvasSize.seen().x, 1920);
    EXPECT_EQ(second.canvasSize.seen().y, 1080);
    deleteMe();
}

TEST(PluginObject, OpenAndCloseSwitchTheWindowFlag) {
    Drawlet& plugin = singletonPlugin();
    plugin.onOpen();
    // The second call tells setting from toggling: a toggle would be back at false here. The
    // repeated onClose() below does the same for the other direction.
    plugin.onOpen();
    EXPECT_TRUE(plugin.isWindowOpen);
    plugin.onClose();
    EXPECT_FALSE(plugin.isWindowOpen);
    plugin.onClose();
    EXPECT_FALSE(plugin.isWindowOpen);
    EXPECT_FALSE(plugin.shouldBlockInput()) << "no context handed over: nothing to block";
    deleteMe();
}

TEST(PluginObject, OnUnloadLeavesTheDrawableRegistered) {
    HostRuntime runtime;
    Drawlet& plugin = singletonPlugin();
    connectToHost(plugin, runtime);
    plugin.onLoad();
    // The item is added after onLoad() and still shows up in the calls below, so the drawable
    // reads the list when it runs and not when it is registered.
    plugin.canvasItems.push_back(std::make_shared<CanvasDrawBox>());
    plugin.onUnload();
    EXPECT_EQ(runtime.drawableCount(), 1u);
    RecordingCanvas canvas;
    runtime.runDrawables(canvas);
    EXPECT_EQ(canvas.calls(), (std::vector<std::string>{"SetColor(255, 255, 255, 255)", "SetPosition(0, 0)",
                                                        "DrawBox(40, 40)"}))
        << "a host that keeps calling the drawable still gets the overlay";
    EXPECT_EQ(runtime.findVariable("drawlet_carposy")->description, "car pos z");
    EXPECT_EQ(runtime.findVariable("drawlet_carposz")->description, "car pos y");
    runtime.dropDrawables(1);
    deleteMe();
}

// C++ destroys members in the reverse order of their declaration, so moving a member in the class
// can change the order checked here. The custom deleters and the texture callback each add a name
// to the list as their object goes.
TEST(PluginObject, DestructionReleasesItemsThenGameWrapperThenCvarManager) {
    HostRuntime runtime;
    std::vector<std::string> released;
    {
        Drawlet& plugin = singletonPlugin();
        plugin.cvarManager =
            std::shared_ptr<CVarManagerWrapper>(new CVarManagerWrapper(&runtime), [&](auto* p) {
                released.push_back("cvarManager");
                delete p;
            });
        plugin.gameWrapper = std::shared_ptr<GameWrapper>(new GameWrapper(&runtime, 1), [&](auto* p) {
            released.push_back("gameWrapper");
            delete p;
        });
        for (const char* name : {"first image", "second image"}) {
            // The local pointer ends with each round of the loop, which leaves the plugin's list
            // as the owner. That is why the images go during deleteMe() and not earlier.
            auto item = std::make_shared<CanvasDrawTexture>();
            item->image = std::make_shared<ImageWrapper>(name);
            // name is captured by value because the loop variable is gone when the callback runs;
            // the literal it points to lives on. released is captured by reference and must
            // outlive the plugin object.
            item->image->setTexture(1, [&released, name](std::uintptr_t) { released.push_back(name); });
            plugin.canvasItems.push_back(item);
        }
    }
    deleteMe();
    EXPECT_EQ(released,
              (std::vector<std::string>{"first image", "second image", "gameWrapper", "cvarManager"}));
}
} // namespace
