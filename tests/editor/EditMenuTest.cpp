/*
 * Drives undo, redo, hiding and locking through simulated menu clicks and a key press, then checks
 * the plugin's items and the labels on show, which follow the state of the item and the history.
 */
#include "Drawlet/editing/Editing.h"
#include "EditorFixture.h"

namespace {
// The "Edit" menu names the step it takes back and hides or locks the selected item.
TEST_F(EditorFixture, TheEditMenuUndoesRedoesAndHidesByLabel) {
    plugin.addItem("Box");
    ui.runFrame();
    ui.click("Edit");
    ui.click("Undo Add");
    EXPECT_TRUE(plugin.canvasItems.empty());
    ui.click("Edit");
    ui.click("Redo Add");
    ASSERT_EQ(plugin.canvasItems.size(), 1u);
    ui.click("Edit");
    ui.click("Hide");
    EXPECT_TRUE(plugin.canvasItems[0]->hidden);
    ui.click("Edit");
    ui.click("Lock");
    EXPECT_TRUE(plugin.canvasItems[0]->locked);
    // The menu is opened again because its labels can be found only while it is drawn.
    ui.click("Edit");
    EXPECT_NE(ui.find("Undo Lock"), nullptr);
    EXPECT_NE(ui.find("Show"), nullptr);
    EXPECT_NE(ui.find("Unlock"), nullptr);
}

TEST_F(EditorFixture, CtrlZUndoesWhileNoTextFieldIsActive) {
    plugin.addItem("Box");
    ui.runFrame();
    ImGui::GetIO().KeyCtrl = true;
    ui.pressKey(ImGuiKey_Z);
    ImGui::GetIO().KeyCtrl = false;
    ui.runFrame();
    EXPECT_TRUE(plugin.canvasItems.empty());
}
} // namespace
