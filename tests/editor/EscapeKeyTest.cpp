// Escape backs out of the editor's menus and popups, the topmost first, as their Cancel would.
#include <functional>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <string>
#include <vector>

#include "Drawlet/layouts/LayoutSession.h"
#include "EditorFixture.h"

namespace {
int openPopups() {
    return ImGui::GetCurrentContext()->OpenPopupStack.Size;
}

struct EscapeCase {
    const char* what;
    std::function<void(EditorFixture&)> open;
    int openLevels; // popups open once it is up: a submenu stands on its menu
};

TEST_F(EditorFixture, EscapeClosesEachMenuAndPopupOfTheEditor) {
    const std::vector<EscapeCase> cases = {
        {"Settings menu", [](EditorFixture& f) { f.ui.click("Settings"); }, 1},
        {"Layouts menu", [](EditorFixture& f) { f.ui.click("Layouts"); }, 1},
        {"Edit menu", [](EditorFixture& f) { f.ui.click("Edit"); }, 1},
        {"Layouts > Import from clipboard, menu and submenu at once",
         [](EditorFixture& f) {
             f.ui.click("Layouts");
             const RecordedItem& open = f.item("Import from clipboard", "");
             f.hoverAt(ImVec2((open.min.x + open.max.x) * 0.5f, (open.min.y + open.max.y) * 0.5f));
         },
         2},
        {"a row's right-click menu", [](EditorFixture& f) { f.ui.click("[0]Box##0", list, 1); }, 1},
        {"Save As",
         [](EditorFixture& f) {
             f.ui.click("Layouts");
             f.ui.click("Save As...");
             f.ui.runFrame();
         },
         1},
        {"Delete",
         [](EditorFixture& f) {
             f.ui.click("Layouts");
             f.ui.click("Delete...");
             f.ui.runFrame();
         },
         1},
    };
    plugin.addItem("Box");
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.what);
        plugin.selectedIndex = 0;
        ui.runFrame();
        c.open(*this);
        ASSERT_EQ(openPopups(), c.openLevels);
        ui.pressKey(ImGuiKey_Escape);
        ui.runFrame();
        EXPECT_EQ(openPopups(), 0);
        EXPECT_EQ(plugin.selectedIndex, 0) << "the press closed the popup, it did not clear the selection";
    }
    EXPECT_EQ(plugin.canvasItems.size(), 1u) << "Delete was cancelled, not confirmed";
    EXPECT_EQ(plugin.layouts->name(), "Layout 1") << "Save As was cancelled";
}

// Escape on the name field of Save As, typed into at once, saves nothing under the typed name.
TEST_F(EditorFixture, EscapeInSaveAsCancelsTheNameTyped) {
    ui.runFrame();
    ui.click("Layouts");
    ui.click("Save As...");
    ui.runFrame();
    ui.type("Typed");
    ui.pressKey(ImGuiKey_Escape);
    ui.runFrame();
    plugin.layouts->finishWrites();
    EXPECT_EQ(openPopups(), 0);
    EXPECT_NE(plugin.layouts->name(), "Typed");
    for (const std::string& saved : plugin.layouts->savedNames()) EXPECT_NE(saved, "Typed");
}

// The question about another screen size waits for a choice: Escape takes the one that changes
// nothing, so the positions stay as they were made.
TEST_F(EditorFixture, EscapeOnTheScreenSizeQuestionKeepsPixelPositions) {
    auto box = addDirectly<CanvasDrawBox>();
    box->position = {100, 50};
    plugin.layouts->screenChange = LayoutSession::ScreenChange{
        {3840, 2160}, {1920, 1080}, {plugin.canvasItems.begin(), plugin.canvasItems.end()}};
    ui.runFrame();
    ui.runFrame();
    ASSERT_EQ(openPopups(), 1);
    ui.pressKey(ImGuiKey_Escape);
    ui.runFrame();
    ui.runFrame();
    EXPECT_EQ(openPopups(), 0);
    EXPECT_FALSE(plugin.layouts->screenChange.has_value());
    EXPECT_EQ(box->position.x, 100);
    EXPECT_EQ(box->position.y, 50);
}
} // namespace
