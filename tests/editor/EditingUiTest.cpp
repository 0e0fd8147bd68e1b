#include "Drawlet/anchors/Anchoring.h"
#include "Drawlet/editing/Editing.h"
#include "Drawlet/layouts/LayoutSession.h"
#include "Drawlet/preview/ScreenPreview.h"
#include "EditorFixture.h"

#include <string>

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

// The "View" menu previews another screen size and sets how anchored items take one; the rule is
// the layout's, so choosing it is a change to save.
TEST_F(EditorFixture, TheViewMenuPreviewsASizeAndSetsTheAnchoredSizesRule) {
    ui.runFrame();
    ui.click("View");
    ui.click("Preview");
    ui.click("2560x1080");
    EXPECT_EQ(plugin.preview->size(), (Vector2{2560, 1080}));
    ui.click("View");
    ui.click("Preview");
    ui.click("Off");
    EXPECT_FALSE(plugin.preview->size());
    EXPECT_FALSE(plugin.layouts->unsaved()) << "a preview changes nothing";
    ui.click("View");
    ui.click("Anchored items on another size");
    ui.click("Scale with the screen's height");
    EXPECT_EQ(plugin.anchoring->scaling(), AnchorScaling::ScreenHeight);
    EXPECT_TRUE(plugin.layouts->unsaved());
}
} // namespace

namespace {
// The row's right-click menu hides and locks; a hidden row is dimmed, a locked row says so.
TEST_F(EditorFixture, TheRowMenuHidesShowsLocksAndUnlocks) {
    plugin.addItem("Box");
    ui.runFrame();
    ui.click("[0]Box##0", list, 1);
    ui.click("Hide");
    EXPECT_TRUE(plugin.canvasItems[0]->hidden);
    ui.click("[0]Box##0", list, 1);
    ui.click("Lock");
    EXPECT_TRUE(plugin.canvasItems[0]->locked);
    ui.click("[0]Box##0", list, 1);
    EXPECT_NE(ui.find("Show"), nullptr);
    EXPECT_NE(ui.find("Unlock"), nullptr);
    ui.click("Show");
    EXPECT_FALSE(plugin.canvasItems[0]->hidden);
    hoverAt(ImVec2((item("[0]Box##0", list).min.x + item("[0]Box##0", list).max.x) * 0.5f,
                   (item("[0]Box##0", list).min.y + item("[0]Box##0", list).max.y) * 0.5f));
    EXPECT_NE(shownText("Locked: it cannot be dragged or nudged"), nullptr);
    // Each of the three was one step; undo takes them back in turn.
    EXPECT_EQ(plugin.editing->history.undoName(), "Show");
    plugin.editing->history.undo();
    EXPECT_TRUE(plugin.canvasItems[0]->hidden);
}
} // namespace

namespace {
// Continuous edits in the panels: a word typed letter by letter until the field lets go, and a
// slider held over many frames, are one step each.
TEST_F(EditorFixture, ATypedWordAndASliderDragAreOneStepEach) {
    plugin.addItem("Box");
    ui.runFrame();
    const std::size_t before = plugin.editing->history.undoSteps();
    ui.click("##name");
    for (char letter : std::string("Hello"))
        ui.type(std::string(1, letter));
    EXPECT_EQ(plugin.editing->history.undoSteps(), before) << "still typing";
    clickAt(ImVec2(700, 650)); // the details pane's empty space takes the focus away
    EXPECT_STREQ(dynamic_cast<CanvasDrawBox&>(*plugin.canvasItems[0]).name, "BoxHello");
    EXPECT_EQ(plugin.editing->history.undoSteps(), before + 1);
    EXPECT_EQ(plugin.editing->history.undoName(), "Edit");

    const RecordedItem slider = item("Opacity");
    ImGuiIO& io = ImGui::GetIO();
    hoverAt(ImVec2(slider.min.x + 2, (slider.min.y + slider.max.y) * 0.5f));
    io.MouseDown[0] = true;
    for (int step = 0; step < 30; ++step) {
        io.MousePos.x = slider.min.x + 2 + step * 2;
        ui.runFrame();
    }
    io.MouseDown[0] = false;
    ui.runFrame();
    ui.runFrame();
    EXPECT_LT(dynamic_cast<CanvasDrawBox&>(*plugin.canvasItems[0]).opacity, 255);
    EXPECT_EQ(plugin.editing->history.undoSteps(), before + 2);
    plugin.editing->history.undo();
    EXPECT_EQ(dynamic_cast<CanvasDrawBox&>(*plugin.canvasItems[0]).opacity, 255);
    EXPECT_STREQ(dynamic_cast<CanvasDrawBox&>(*plugin.canvasItems[0]).name, "BoxHello");
    plugin.editing->history.undo();
    EXPECT_STREQ(dynamic_cast<CanvasDrawBox&>(*plugin.canvasItems[0]).name, "Box");
}
} // namespace

namespace {
// Keys reach the editing only while no text field takes them.
TEST_F(EditorFixture, ArrowsNudgeEscapeClearsAndATextFieldKeepsItsKeys) {
    plugin.addItem("Box");
    auto& box = dynamic_cast<CanvasDrawBox&>(*plugin.canvasItems[0]);
    ui.runFrame();
    const std::size_t before = plugin.editing->history.undoSteps();
    ui.pressKey(ImGuiKey_RightArrow);
    ui.pressKey(ImGuiKey_RightArrow);
    ImGui::GetIO().KeyShift = true;
    ui.pressKey(ImGuiKey_DownArrow);
    ImGui::GetIO().KeyShift = false;
    EXPECT_EQ(box.position, (Vector2{2, 10}));
    EXPECT_EQ(plugin.editing->history.undoName(), "Nudge");
    EXPECT_EQ(plugin.editing->history.undoSteps(), before + 1) << "taps in quick succession are one burst";
    for (int frame = 0; frame < 40; ++frame) // two thirds of a second
        ui.runFrame();
    ui.pressKey(ImGuiKey_UpArrow);
    EXPECT_EQ(plugin.editing->history.undoSteps(), before + 2) << "a pause starts a new burst";
    plugin.editing->history.undo(); // the list now holds a restored copy of the box
    auto& restored = dynamic_cast<CanvasDrawBox&>(*plugin.canvasItems[0]);
    EXPECT_EQ(restored.position, (Vector2{2, 10}));

    ui.click("##name");
    ui.pressKey(ImGuiKey_LeftArrow); // moves the text cursor, not the box
    ImGui::GetIO().KeyCtrl = true;
    ui.pressKey(ImGuiKey_Z);
    ImGui::GetIO().KeyCtrl = false;
    EXPECT_EQ(restored.position, (Vector2{2, 10}));
    EXPECT_EQ(plugin.canvasItems.size(), 1u);

    clickAt(ImVec2(700, 650)); // the field lets go
    ui.pressKey(ImGuiKey_Escape);
    EXPECT_EQ(plugin.selectedIndex, -1);
}
} // namespace
