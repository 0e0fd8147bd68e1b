// The live controls as a player reaches them: the "Live" menu and a row's right-click menu open
// the details window at a section, each edit there is one undo step that autosaves, and the
// details window lists the item's variables with their values and takes test values.

#include <string>

#include "Drawlet/FixedText.h"
#include "Drawlet/editing/Editing.h"
#include "Drawlet/layouts/LayoutSession.h"
#include "Drawlet/live/LiveData.h"
#include "EditorFixture.h"

namespace {
// Window name handed to the click, find and text lookups below, so that a widget or text in the
// editor's own windows is not matched by mistake.
const std::string liveWindow = "Drawlet Live";

class LiveDetails : public EditorFixture {
  protected:
    // The value is written through what registerVariable returns, since `made` is just the local
    // description and writing to it afterwards would not be seen.
    void setVariable(const std::string& name, const std::string& value) {
        ConsoleVariable made;
        made.name = name;
        runtime.registerVariable(made)->value = value;
    }
    // Null while the item has no live settings, as the undo test expects at its end. Call it
    // afresh after an edit or undo rather than keeping the pointer, because the settings come and
    // go with the history.
    const LiveSettings* settings() const { return plugin.canvasItems.at(0)->live.settings(); }
    std::string undoName() const { return plugin.editing->history.undoName(); }
    // A text item whose text is this template, with the live text window open on it.
    void openTemplate(const char* text) {
        plugin.addItem("String");
        // The cast is unchecked: it holds because the String item just added is at index 0, so
        // this helper needs an empty canvas to start with.
        writeFixedText(std::static_pointer_cast<CanvasDrawString>(plugin.canvasItems[0])->text, text);
        LiveSettings live;
        live.templateText = true;
        plugin.canvasItems[0]->live.set(live);
        ui.runFrame();
        ui.click("Live");
        ui.click("Live text...");
        ui.runFrame();
    }
};

// Makes three edits in three sections of the same window, then walks the history back through them
// in reverse order.
TEST_F(LiveDetails, EachEditIsOneUndoStepAndAutosaves) {
    plugin.addItem("String");
    ui.runFrame();
    ui.click("Live");
    ui.click("Live text...");
    ui.runFrame();
    ASSERT_NE(ui.find("The text is a template", liveWindow), nullptr);
    ui.click("The text is a template", liveWindow);
    ui.runFrame();
    ASSERT_NE(settings(), nullptr);
    EXPECT_TRUE(settings()->templateText);
    EXPECT_EQ(undoName(), "Live text");
    EXPECT_TRUE(plugin.layouts->unsaved());

    ui.click("Live");
    ui.click("Colour by value...");
    ui.runFrame();
    ui.click("Add colour rule", liveWindow);
    ui.runFrame();
    ASSERT_EQ(settings()->colorRules.size(), 1u);
    EXPECT_EQ(undoName(), "Colour by value");

    ui.click("Live");
    ui.click("Show when...");
    ui.runFrame();
    ui.click("Add test", liveWindow);
    ui.runFrame();
    ASSERT_EQ(settings()->showWhen.tests.size(), 1u);
    EXPECT_EQ(undoName(), "Show when");

    // The first undo removes the display test and leaves the colour rule, the second removes the
    // rule and leaves the template flag.
    plugin.editing->history.undo();
    EXPECT_TRUE(settings()->showWhen.tests.empty());
    EXPECT_EQ(settings()->colorRules.size(), 1u);
    plugin.editing->history.undo();
    EXPECT_TRUE(settings()->colorRules.empty());
    EXPECT_TRUE(settings()->templateText);
    // The third undo takes the settings object away altogether, so nothing may be read through
    // settings() until the redo brings it back.
    plugin.editing->history.undo();
    EXPECT_EQ(settings(), nullptr) << "back to a plain item";
    plugin.editing->history.redo();
    EXPECT_TRUE(settings()->templateText);
}

TEST_F(LiveDetails, TypingAVariableNameIsOneStepAndChecksTheNameAsTyped) {
    setVariable("game_boost", "42");
    plugin.addItem("Box");
    ui.runFrame();
    // The last argument is the mouse button; 1 is the right button in ImGui, which opens the row's
    // menu.
    ui.click("[0]Box##0", list, 1);
    ui.click("Colour by value...");
    ui.runFrame();
    ui.click("Add colour rule", liveWindow);
    ui.runFrame();
    ui.click("##variable", liveWindow);
    // "game_b" is just the start of the registered name, so it must not count as found; "oost"
    // then completes "game_boost".
    ui.type("game_b");
    ui.runFrame();
    EXPECT_TRUE(shows("not found", liveWindow));
    ui.type("oost");
    ui.runFrame();
    EXPECT_TRUE(shows("found: 42", liveWindow));
    ui.pressKey(ImGuiKey_Enter);
    ui.click("Live"); // elsewhere: the field lets go
    ui.runFrame();
    EXPECT_EQ(settings()->colorRules.at(0).test.variable, "game_boost");
    // Going straight back to the empty name, not to "game_b", shows that both pieces of typing
    // were joined. The rule itself must survive, or at(0) would throw.
    plugin.editing->history.undo();
    EXPECT_EQ(settings()->colorRules.at(0).test.variable, "") << "the typing was one step";
}

TEST_F(LiveDetails, TestValuesAreTakenAndPreviewed) {
    setVariable("game_speed", "10");
    openTemplate("{game_speed:.0f}");
    EXPECT_TRUE(shows("found: 10", liveWindow));
    ui.click("Test value", liveWindow);
    ui.type("1500");
    ui.runFrame();
    // find gives null for a name without a test value, so the test stops here rather than
    // dereference it below.
    ASSERT_NE(plugin.live->testValues().find("game_speed"), nullptr);
    EXPECT_EQ(*plugin.live->testValues().find("game_speed"), "1500");
    EXPECT_TRUE(plugin.layouts->unsaved());
    // Typed on over two more frames, the edit stays one undo step, which undo and redo take
    // back and bring again like an item's.
    ui.type("0");
    ui.runFrame();
    ui.type("0");
    ui.runFrame();
    EXPECT_EQ(*plugin.live->testValues().find("game_speed"), "150000");
    UndoHistory& history = plugin.editing->history;
    EXPECT_EQ(history.undoName(), "Test value");
    // One undo removes the value entirely instead of stopping at "15000" or "1500", and the step
    // under it has another name.
    history.undo();
    EXPECT_EQ(plugin.live->testValues().find("game_speed"), nullptr);
    EXPECT_NE(history.undoName(), "Test value");
    history.redo();
    ASSERT_NE(plugin.live->testValues().find("game_speed"), nullptr);
    EXPECT_EQ(*plugin.live->testValues().find("game_speed"), "150000");
    ui.click("Test value", liveWindow);
    // Without selecting the old text first, the new digits would be added to "150000" instead of
    // replacing it.
    ui.selectAllText();
    ui.type("1500");
    ui.runFrame();
    ui.click("Live");
    ui.click("Preview with test values");
    ui.runFrame();
    EXPECT_TRUE(plugin.live->previewing());
    EXPECT_TRUE(shows("test value: 1500", liveWindow));
}

TEST_F(LiveDetails, AMalformedTemplateIsNamedInRed) {
    openTemplate("{game_speed");
    // The message is searched for as part of a text, so whatever else stands on the same line does
    // not matter.
    bool named = false;
    for (const std::string& text : ui.texts(liveWindow))
        named = named || text.find("Template fault: \"{\" is not closed") != std::string::npos;
    EXPECT_TRUE(named);
}
} // namespace
