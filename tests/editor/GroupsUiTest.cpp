/*
 * Checks how item groups look and behave in the items list. The constructor puts boxes 0 and 2
 * into one group through the keyboard shortcut, so each test starts with a grouped pair, two loose
 * boxes and Group as the step to undo. From there the tests read the rows of the last frame, click
 * group and member rows to compare the selection, and ungroup, undo or rename, reading the result
 * back from the items' own group names.
 */
#include <string>
#include <vector>

#include "Drawlet/editing/Editing.h"
#include "Drawlet/groups/ItemGroups.h"
#include "Drawlet/selection/ItemSelection.h"
#include "EditorFixture.h"

namespace {
// Four boxes; the first and the third grouped with Ctrl+G.
class GroupsUi : public EditorFixture {
  public:
    GroupsUi() {
        for (int i = 0; i < 4; ++i)
            addDirectly<CanvasDrawBox>();
        ui.runFrame();
        plugin.selection->set({0, 2}, 2);
        ctrlKey('G');
    }
    // Ctrl and a letter, as a host's backend numbers the letters from A.
    void ctrlKey(char letter, bool shift = false) {
        ImGuiIO& io = ImGui::GetIO();
        io.KeyCtrl = true;
        io.KeyShift = shift;
        // Letters are taken as consecutive from A: G is 6 past it. The key is held for one frame
        // and released for another, because Dear ImGui counts a fresh press only on the change
        // from up to down.
        const int key = io.KeyMap[ImGuiKey_A] + (letter - 'A');
        io.KeysDown[key] = true;
        ui.runFrame();
        io.KeysDown[key] = false;
        io.KeyCtrl = false;
        io.KeyShift = false;
        ui.runFrame();
    }
    std::string groupOf(std::size_t index) const {
        return std::string(plugin.canvasItems[index]->group.view());
    }

    static inline const std::string groupRow = "Group 1  (2 items)##group:Group 1";
};

TEST_F(GroupsUi, ControlGGroupsAndTheListShowsTheGroupAsOneRowOverItsMembers) {
    EXPECT_EQ(groupOf(0), "Group 1");
    EXPECT_EQ(groupOf(2), "Group 1");
    EXPECT_EQ(plugin.editing->history.undoName(), "Group");
    ui.runFrame();
    const RecordedItem* group = ui.find(groupRow, list);
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->selected) << "its members are the selection";
    // The members' rows stand under the group's row, indented; the others as they always were.
    const RecordedItem* first = ui.find("[0]Box##0", list);
    // Members stand together, so the rows run group, 0, 2 and then 1: box 2 is above box 1
    // although its index is higher.
    const RecordedItem* third = ui.find("[2]Box##2", list);
    const RecordedItem* second = ui.find("[1]Box##1", list);
    ASSERT_TRUE(first && third && second);
    EXPECT_GT(first->min.y, group->min.y);
    EXPECT_GT(first->min.x, group->min.x);
    EXPECT_LT(third->min.y, second->min.y) << "held in the group's row";
    EXPECT_LT(second->min.x, first->min.x) << "an ungrouped row is not indented";

    ui.click("[1]Box##1", list);
    EXPECT_EQ(plugin.selection->indexes(), (std::vector<std::int32_t>{1}));
    ui.click(groupRow, list);
    EXPECT_EQ(plugin.selection->indexes(), (std::vector<std::int32_t>{0, 2}));
    ui.click("[2]Box##2", list);
    EXPECT_EQ(plugin.selection->indexes(), (std::vector<std::int32_t>{2}))
        << "a member's row reaches it alone";

    ctrlKey('G', true);
    EXPECT_EQ(groupOf(0), "");
    EXPECT_EQ(groupOf(2), "");
    EXPECT_EQ(ui.find(groupRow, list), nullptr);
    plugin.editing->history.undo();
    EXPECT_EQ(groupOf(0), "Group 1");
}

TEST_F(GroupsUi, TheGroupRowsMenuRenamesTheGroup) {
    ui.click(groupRow, list, 1);
    ui.click("Group name");
    // Typing replaces the old name only because all of it is selected; otherwise the text would go
    // in beside Group 1.
    ui.selectAllText();
    ui.type("Wheels");
    ui.pressKey(ImGuiKey_Enter);
    EXPECT_EQ(groupOf(0), "Wheels");
    EXPECT_EQ(groupOf(2), "Wheels");
    EXPECT_EQ(plugin.editing->history.undoName(), "Rename Group");
    ui.runFrame();
    EXPECT_NE(ui.find("Wheels  (2 items)##group:Wheels", list), nullptr);
}
} // namespace
