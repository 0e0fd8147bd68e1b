/*
 * Drives the editor's item list, details pane, Edit menu and shortcuts through simulated frames,
 * then checks the plugin's selection, items and undo history. The fixture's boxes are made once
 * per test, and each action runs on the state the one before left behind. Modifier keys live in
 * ImGui's shared IO state, so the helpers set them around one action and clear them again.
 */
#include <functional>
#include <string>
#include <vector>

#include "Drawlet/editing/Editing.h"
#include "Drawlet/selection/ItemSelection.h"
#include "EditorFixture.h"

namespace {
// Three boxes side by side; the fourth is hidden.
class SelectionUi : public EditorFixture {
  public:
    // Positions are (100,100), (300,100), (500,100) and (700,100). Pasted and duplicated items are
    // checked against these numbers, so changing them means changing the later expectations.
    SelectionUi() {
        for (std::int32_t x : {100, 300, 500, 700}) {
            auto box = addDirectly<CanvasDrawBox>();
            box->position = {x, 100};
        }
        plugin.canvasItems[3]->hidden = true;
        ui.runFrame();
    }
    static std::string row(std::int32_t index) {
        // Gives "[2]Box##2" for index 2. ImGui hides the part after "##" but keeps it in the
        // widget's identity, so the click must name the full label.
        return "[" + std::to_string(index) + "]Box##" + std::to_string(index);
    }
    // Both modifiers are cleared after the click, or the next plain click would still count as a
    // Ctrl or Shift click.
    void clickRow(std::int32_t index, bool ctrl = false, bool shift = false) {
        ImGui::GetIO().KeyCtrl = ctrl;
        ImGui::GetIO().KeyShift = shift;
        ui.click(row(index), list);
        ImGui::GetIO().KeyCtrl = false;
        ImGui::GetIO().KeyShift = false;
    }
    void ctrlKey(ImGuiKey key) {
        ImGui::GetIO().KeyCtrl = true;
        ui.pressKey(key);
        ImGui::GetIO().KeyCtrl = false;
    }
    // The cast to a reference throws if the item is not a box, and the index is not checked, so
    // tests assert the item count first.
    Vector2 at(std::size_t index) const {
        return dynamic_cast<CanvasDrawBox&>(*plugin.canvasItems[index]).position;
    }
};

TEST_F(SelectionUi, RowClicksWithModifiersAndCtrlAChooseTheItems) {
    struct Case {
        const char* name;
        std::function<void(SelectionUi&)> act;
        std::vector<std::int32_t> selected;
        std::int32_t primary;
    };
    // The cases share one fixture. Each starts with a plain click, which drops the selection the
    // previous case left.
    const Case cases[] = {
        {"Ctrl+click adds rows",
         [](SelectionUi& t) {
             t.clickRow(0);
             t.clickRow(2, true);
         },
         {0, 2},
         2},
        {"Ctrl+click takes a row out",
         [](SelectionUi& t) {
             t.clickRow(0);
             t.clickRow(2, true);
             t.clickRow(0, true);
         },
         {2},
         2},
        {"Shift+click takes the range",
         [](SelectionUi& t) {
             t.clickRow(2);
             t.clickRow(0, false, true);
         },
         {0, 1, 2},
         2},
        {"a plain click leaves one",
         [](SelectionUi& t) {
             t.clickRow(2);
             t.clickRow(0, false, true);
             t.clickRow(1);
         },
         {1},
         1},
        {"Ctrl+A takes the shown unlocked items",
         [](SelectionUi& t) {
             t.clickRow(1);
             t.ctrlKey(ImGuiKey_A);
         },
         {0, 1, 2},
         1},
    };
    // The selected rows and the primary are checked apart: Shift+click from row 2 to row 0 selects
    // 0, 1 and 2 while the primary stays 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act(*this);
        EXPECT_EQ(plugin.selection->indexes(), c.selected);
        EXPECT_EQ(plugin.selectedIndex, c.primary);
    }
    // The primary's line, as a plain row click logs it, came with each new primary.
    EXPECT_EQ(runtime.logLines().back(), "Selected :   Type : Box    Index : 1");
}

// The details pane's buttons and the Edit menu act on all the selected items.
TEST_F(SelectionUi, ButtonsAndMenusActOnTheWholeSelection) {
    clickRow(0);
    clickRow(1, true);
    ui.click("Edit");
    ui.click("Align");
    ui.click("Bottom");
    EXPECT_EQ(plugin.editing->history.undoName(), "Align");
    ui.click("Edit");
    ui.click("Hide");
    EXPECT_TRUE(plugin.canvasItems[0]->hidden && plugin.canvasItems[1]->hidden);
    EXPECT_FALSE(plugin.canvasItems[2]->hidden);
    // Hidden items stay selected, so Copy takes boxes 0 and 1. The copies land at 4 and 5 and
    // become the selection, which is why Remove brings six items back to four.
    ui.click("Copy", details);
    ASSERT_EQ(plugin.canvasItems.size(), 6u);
    EXPECT_EQ(plugin.selection->indexes(), (std::vector<std::int32_t>{4, 5}));
    ui.click("Remove", details);
    EXPECT_EQ(plugin.canvasItems.size(), 4u);
    EXPECT_EQ(plugin.editing->history.undoName(), "Remove");
}

// Ctrl+C puts the selection on the clipboard as layout text; Ctrl+V brings it back beside, offset.
TEST_F(SelectionUi, CtrlCAndCtrlVCopyAndPasteTheSelection) {
    clickRow(0);
    clickRow(2, true);
    ctrlKey(ImGuiKey_C);
    const std::string clipboard = ImGui::GetClipboardText();
    EXPECT_NE(clipboard.find("\"version\""), std::string::npos) << clipboard;
    ctrlKey(ImGuiKey_V);
    ASSERT_EQ(plugin.canvasItems.size(), 6u);
    // A paste shifts both coordinates by 10: box 0 goes from (100,100) to (110,110), box 2 from
    // (500,100) to (510,110).
    EXPECT_EQ(at(4), (Vector2{110, 110}));
    EXPECT_EQ(at(5), (Vector2{510, 110}));
    EXPECT_EQ(plugin.selection->indexes(), (std::vector<std::int32_t>{4, 5}));
    // D, as the hosts' backends number it: three letters after A.
    ImGuiIO& io = ImGui::GetIO();
    io.KeyCtrl = true;
    // KeysDown is indexed by the backend's key codes, so D is reached from A's mapped code. One
    // frame sees it down and the next sees it released.
    io.KeysDown[io.KeyMap[ImGuiKey_A] + 3] = true;
    ui.runFrame();
    io.KeysDown[io.KeyMap[ImGuiKey_A] + 3] = false;
    ui.runFrame();
    io.KeyCtrl = false;
    EXPECT_EQ(plugin.canvasItems.size(), 8u);
    // Ctrl+D duplicates the pasted pair to 6 and 7, again 10 further: (510,110) becomes (520,120).
    EXPECT_EQ(at(7), (Vector2{520, 120}));
}
} // namespace
