/*
 * Exercises the plugin's settings page: binding a key, opening the editor, and two settings backed
 * by variables. A click on a host action only queues it; the test calls runDeferred to let the
 * host run it, and a further frame to see what it changed on screen. Binds, log lines and command
 * history are kept by the fake host, so the tests read results there instead of from the page.
 */
#include <imgui_internal.h>
#include <map>
#include <string>
#include <vector>

#include "Drawlet/FixedText.h"
#include "Drawlet/anchors/Anchoring.h"
#include "Drawlet/editing/Editing.h"
#include "Drawlet/editor/SettingsPage.h"
#include "EditorFixture.h"

namespace {
class SettingsPage : public EditorFixture {
  public:
    // Starts with the editor closed and only the settings page shown. The first frame creates the
    // page's window, since ImGui's calls by window name do nothing for a window that does not
    // exist yet; the last one lays it out at its new place. The page ends at y 400 and the editor
    // starts at y 450, so they never overlap.
    SettingsPage() {
        windowShown = false;
        plugin.onClose();
        settingsShown = true;
        ui.runFrame();
        // Side by side with the editor, so opening it hides nothing of the page.
        ImGui::SetWindowPos("Drawlet v1.0", ImVec2(0.0f, 0.0f));
        ImGui::SetWindowSize("Drawlet v1.0", ImVec2(600.0f, 400.0f));
        ImGui::SetWindowPos(plugin.windowTitle.c_str(), ImVec2(0.0f, 450.0f));
        ImGui::SetWindowSize(plugin.windowTitle.c_str(), ImVec2(820.0f, 607.0f));
        ui.runFrame();
    }

    // Empties the field before typing, so the text replaces the default key, and an empty argument
    // leaves the field empty.
    void typeKey(const std::string& key) {
        ui.click("##KeyBindInput");
        ui.selectAllText();
        ui.pressKey(ImGuiKey_Backspace);
        ui.type(key);
    }
};

TEST_F(SettingsPage, SetBindBindsTheDefaultKeyThroughTheHostAndConfirms) {
    EXPECT_TRUE(shows("Set A Bind To Open The Window", "Drawlet v1.0"));
    ui.click("Set Bind");
    EXPECT_TRUE(runtime.binds().empty()) << "the bind is the host's to run after the frame";
    runtime.runDeferred();
    EXPECT_EQ(runtime.binds(), (std::map<std::string, std::string>{{"F5", "togglemenu DrawletMenu"}}));
    EXPECT_EQ(runtime.logLines(),
              std::vector<std::string>{"New key bind set : F5 -> togglemenu DrawletMenu"});
    // Setting a bind goes to the host's bind table without passing through its command history.
    EXPECT_TRUE(runtime.commandHistory().empty());

    ui.runFrame();
    EXPECT_TRUE(shows("Open plugin window : F5", "BindSet"));
    const RecordedItem* ok = ui.find("OK", "BindSet");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->max.x - ok->min.x, 100.0f);
    EXPECT_EQ(ok->max.y - ok->min.y, 25.0f);
    ui.click("OK", "BindSet");
    // The popup is gone only from the frame after the click on OK.
    ui.runFrame();
    EXPECT_FALSE(drawn("OK", "BindSet"));

    // This key goes to the host, not to ImGui, so it proves that the stored bind really runs its
    // command.
    runtime.pressKey("F5");
    EXPECT_TRUE(windowShown) << "the bound key opens the editor";
}

TEST_F(SettingsPage, TheBindActionReadsTheKeyTextWhenItRuns) {
    typeKey("F9");
    EXPECT_STREQ(keyBindText, "F9");
    ui.click("Set Bind");
    // The text changes between the click and the deferred action. F10 is bound and F9 is not, so
    // the action must read the buffer when it runs and not copy it at the click.
    writeFixedText(keyBindText, "F10");
    runtime.runDeferred();
    EXPECT_EQ(runtime.binds(), (std::map<std::string, std::string>{{"F10", "togglemenu DrawletMenu"}}));
    EXPECT_EQ(runtime.logLines().back(), "New key bind set : F10 -> togglemenu DrawletMenu");
}

TEST_F(SettingsPage, EachSetBindAsksAgainAndKeepsEarlierBinds) {
    ui.click("Set Bind");
    runtime.runDeferred();
    ui.runFrame(); // the popup shows from the frame after the click
    ui.click("OK", "BindSet");
    ui.click("Set Bind");
    runtime.runDeferred();
    ui.runFrame(); // the popup shows from the frame after the click
    ui.click("OK", "BindSet");
    typeKey("G");
    ui.click("Set Bind");
    runtime.runDeferred();
    // Binding F5 twice leaves one entry, as the key is the map's key, while the log has a line for
    // each of the three clicks.
    EXPECT_EQ(runtime.binds(), (std::map<std::string, std::string>{{"F5", "togglemenu DrawletMenu"},
                                                                   {"G", "togglemenu DrawletMenu"}}));
    EXPECT_EQ(runtime.logLines(),
              (std::vector<std::string>{"New key bind set : F5 -> togglemenu DrawletMenu",
                                        "New key bind set : F5 -> togglemenu DrawletMenu",
                                        "New key bind set : G -> togglemenu DrawletMenu"}));
}

TEST_F(SettingsPage, AnEmptyKeyTextIsStillHandedToTheHost) {
    typeKey("");
    EXPECT_STREQ(keyBindText, "");
    ui.click("Set Bind");
    runtime.runDeferred();
    EXPECT_EQ(runtime.binds(), (std::map<std::string, std::string>{{"", "togglemenu DrawletMenu"}}));
    // The two spaces before the arrow are what surrounds the empty key.
    EXPECT_EQ(runtime.logLines(), std::vector<std::string>{"New key bind set :  -> togglemenu DrawletMenu"});
}

// A key text that reads like commands stays a key name: nothing of it is run.
TEST_F(SettingsPage, AKeyTextIsDataNeverACommand) {
    typeKey("F5; togglemenu DrawletMenu");
    ui.click("Set Bind");
    runtime.runDeferred();
    // The whole text, semicolon included, is one key in the table.
    EXPECT_EQ(runtime.binds().count("F5; togglemenu DrawletMenu"), 1u);
    EXPECT_TRUE(runtime.commandHistory().empty());
    EXPECT_TRUE(toggleRequests.empty());
    EXPECT_FALSE(windowShown);
}

TEST_F(SettingsPage, OpenMenuTogglesTheEditorThroughTheHost) {
    ui.click("Open Menu");
    EXPECT_FALSE(windowShown) << "deferred until the host runs its actions";
    runtime.runDeferred();
    EXPECT_TRUE(windowShown);
    EXPECT_TRUE(plugin.isWindowOpen);
    ui.click("Open Menu");
    runtime.runDeferred();
    EXPECT_FALSE(windowShown);
    // Opening and closing send the same command, so the history holds it twice.
    EXPECT_EQ(runtime.commandHistory(),
              (std::vector<std::string>{"togglemenu DrawletMenu", "togglemenu DrawletMenu"}));
}

// The grid setting's label reads whole on a narrow page: its box gives way, the label is not cut.
TEST_F(SettingsPage, TheGridSettingsLabelFitsThePage) {
    plugin.editing->start(); // the setting shows once its variable is registered
    for (const float width : {420.0f, 600.0f, 1000.0f}) {
        SCOPED_TRACE(width);
        ImGui::SetWindowSize("Drawlet v1.0", ImVec2(width, 400.0f));
        ui.runFrame();
        ui.runFrame();
        const RecordedItem& grid = item("Snap to grid while dragging", "");
        const ImGuiWindow* page = ImGui::FindWindowByName("Drawlet v1.0");
        // The recorded rectangle covers the label too, so its right edge must stay inside the
        // page's clip rectangle. That rectangle is a field of ImGui's internal window type, hence
        // the internal header.
        EXPECT_LE(grid.max.x, page->InnerClipRect.Max.x);
    }
}

// Dropped items are anchored unless the page's setting, kept in the host's configuration, is off.
TEST_F(SettingsPage, TheDropsAnchorSettingTurnsOffAndOn) {
    plugin.anchoring->start(); // the setting shows once its variable is registered
    ui.runFrame();
    EXPECT_TRUE(plugin.anchoring->anchorsOnDrop());
    ui.click("Anchor a dropped item to its nearest screen point");
    EXPECT_FALSE(plugin.anchoring->anchorsOnDrop());
    // The choice is stored as text in the host's variable, "0" for off, and the anchoring code
    // follows it at once.
    EXPECT_EQ(plugin.cvarManager->getCvar(anchorOnDropVariable).getStringValue(), "0");
    ui.click("Anchor a dropped item to its nearest screen point");
    EXPECT_TRUE(plugin.anchoring->anchorsOnDrop());
}
} // namespace
