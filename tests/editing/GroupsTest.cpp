/*
 * Checks that items sharing a group tag behave as one in selecting, dragging, hiding, copying,
 * saving and undoing. A group is nothing but the same non-empty name on two or more items, so most
 * tests read the tags back or compare whole item records with the two snapshots taken in the
 * fixture's setup. Pointer tests go through the host's drawables, and the others call the
 * selection and group actions directly. The setup empties the history last, so undo counts start
 * at zero in each test.
 */
#include <algorithm>
#include <imgui.h>
#include <string>
#include <vector>

#include "Drawlet/canvas/ItemKinds.h"
#include "Drawlet/canvas/ItemRecords.h"
#include "Drawlet/editing/Editing.h"
#include "Drawlet/groups/ItemGroups.h"
#include "Drawlet/layouts/LayoutFormat.h"
#include "Drawlet/selection/ItemSelection.h"
#include "Drawlet/selection/SelectionActions.h"
#include "Drawlet/selection/SelectionClipboard.h"
#include "PluginFixture.h"

namespace {
// Four 50 x 50 boxes in a row; A, B and C grouped as "Group 1" by the selection, D alone.
class Grouping : public PluginFixture {
  public:
    // Places in the item list, from the bottom up. The enum is unscoped so that its values serve
    // directly as indexes and in the selection's lists.
    enum : std::int32_t { A, B, C, D };

    void SetUp() override {
        PluginFixture::SetUp();
        holdAlt(false); // a context for the modifiers and the double-click
        plugin->isWindowOpen = true;
        for (std::int32_t x : {100, 200, 300, 400}) {
            auto& box = add<CanvasDrawBox>();
            box.position = {x, 100};
            box.size = {50, 50};
        }
        // Taken before and after grouping, so a test can tell that an ungroup or an undo restored
        // every field of every item and not just the tag.
        ungrouped = records();
        plugin->selection->set({A, B, C}, A);
        groupSelection(*plugin);
        grouped = records();
        plugin->selection->set({}, -1);
        // Drops the grouping itself from the history; otherwise each count of undo steps would be
        // one too high, and an undo too many would take the group apart.
        plugin->editing->history.clear();
    }

    std::vector<std::string> records() const {
        std::vector<std::string> all;
        for (const auto& item : plugin->canvasItems)
            all.push_back(itemRecordText(*item));
        return all;
    }
    // Copies the tag, so the result stays good when the item is renamed or regrouped later.
    std::string groupOf(std::int32_t index) const {
        return std::string(plugin->canvasItems[std::size_t(index)]->group.view());
    }
    // Works for boxes only: the cast to a reference throws std::bad_cast on an item of another
    // kind.
    Vector2 at(std::int32_t index) const {
        return dynamic_cast<CanvasDrawBox&>(*plugin->canvasItems[std::size_t(index)]).position;
    }
    // Runs the registered drawables as the host would, so that a drag also reaches the history.
    // The double-click flag is set for this one frame and cleared after it, or the release frame
    // would count as a second double-click.
    void hostFrame(int x, int y, bool down, bool doubleClick = false) {
        input(x, y, down);
        ImGui::GetIO().MouseDoubleClicked[ImGuiMouseButton_Left] = doubleClick;
        canvas.clear();
        runtime.runDrawables(canvas);
        ImGui::GetIO().MouseDoubleClicked[ImGuiMouseButton_Left] = false;
    }
    void click(int x, int y, bool doubleClick = false) {
        hostFrame(x, y, true, doubleClick);
        hostFrame(x, y, false);
    }
    // Press, move and release take a frame each, and Alt is let go at the end so that later clicks
    // are plain ones.
    void drag(POINT from, POINT to) {
        holdAlt(true); // no snapping
        hostFrame(from.x, from.y, true);
        hostFrame(to.x, to.y, true);
        hostFrame(to.x, to.y, false);
        holdAlt(false);
    }
    Layout layoutOfItems() const {
        Layout layout;
        layout.canvasSize = {1920, 1080};
        // Copies the pointers, not the items: the layout shares the live items and has to be
        // written out before they change.
        layout.items = plugin->canvasItems;
        return layout;
    }

    std::vector<std::string> ungrouped, grouped;
};

TEST_F(Grouping, GroupingTagsTheSelectedItemsAsOneUndoStep) {
    EXPECT_EQ(groupOf(A), "Group 1");
    EXPECT_EQ(groupOf(B), "Group 1");
    EXPECT_EQ(groupOf(C), "Group 1");
    EXPECT_EQ(groupOf(D), "");
    // The name passed is a view of A's own tag, which this very call clears. An ungroup that
    // compared against it after clearing A would leave B and C tagged.
    ungroup(*plugin, plugin->canvasItems[A]->group.view()); // by a member's own tag
    EXPECT_EQ(records(), ungrouped);
    plugin->editing->history.undo();
    plugin->selection->set({B, C}, B);
    ungroupSelection(*plugin); // the whole group ends, A too
    EXPECT_EQ(records(), ungrouped);
    // One step and not two: the first ungroup was undone, and the new action took its place.
    ASSERT_EQ(plugin->editing->history.undoSteps(), 1u);
    EXPECT_EQ(plugin->editing->history.undoName(), "Ungroup");
    plugin->editing->history.undo();
    EXPECT_EQ(records(), grouped);
    plugin->editing->history.redo();
    EXPECT_EQ(records(), ungrouped);
    plugin->editing->history.undo();
    // A second group takes the next free name; the items it takes leave their old group, and a
    // group left with one member is none.
    plugin->selection->set({C, D}, D);
    // "Group 1" is still in use by A and B, so the new group is "Group 2". The selection was set
    // without B and A, and grouping does not pull them in.
    groupSelection(*plugin);
    EXPECT_EQ(groupOf(C), "Group 2");
    EXPECT_EQ(groupOf(D), "Group 2");
    EXPECT_EQ(groupOf(A), "Group 1");
    plugin->selection->set({A, C}, A);
    // Takes one member from each of two pairs. The name is "Group 3" because the other two were in
    // use when it was chosen, though both end here: B and D are each left alone and lose their
    // tags.
    groupSelection(*plugin);
    EXPECT_EQ(groupOf(A), "Group 3");
    EXPECT_EQ(groupOf(B), "") << "left alone in its old group";
    EXPECT_EQ(groupOf(D), "");
}

TEST_F(Grouping, GroupsSurviveSavingAndOpeningAndALayoutWithoutThemIsWrittenAsBefore) {
    const LayoutReading reading = readLayoutText(writeLayoutText(layoutOfItems(), true));
    ASSERT_TRUE(reading.layout) << reading.refusal;
    std::vector<std::string> opened;
    for (const auto& item : reading.layout->items)
        opened.push_back(itemRecordText(*item));
    EXPECT_EQ(opened, grouped);

    plugin->selection->set({A}, A);
    // Only A is selected, yet the whole group ends, so no item is left with a tag to write.
    ungroupSelection(*plugin);
    const std::string withoutGroups = writeLayoutText(layoutOfItems(), true);
    // An item without a group has no such key at all, not an empty one.
    EXPECT_EQ(withoutGroups.find("group"), std::string::npos) << withoutGroups;
    plugin->editing->history.undo();
    EXPECT_NE(writeLayoutText(layoutOfItems(), true).find("\"group\": \"Group 1\""), std::string::npos);

    // A name longer than the field is cut to it, and written back whole while the field holds the cut.
    const std::string longName(80, 'g');
    const LayoutReading longer =
        readLayoutText(R"({"version":1,"items":[{"kind":"Box","group":")" + longName + R"("}]})");
    ASSERT_TRUE(longer.layout) << longer.refusal;
    EXPECT_EQ(longer.layout->items[0]->group.view(), std::string(63, 'g'));
    EXPECT_EQ(longer.notes,
              std::vector<std::string>{"item 0 \"group\" is longer than its field: cut to 63 of "
                                       "80 bytes, the whole text kept in the file"});
    // Looks for all 80 letters, which the 63 in the field could not supply.
    EXPECT_NE(writeLayoutText(*longer.layout, false).find(longName), std::string::npos);
}

TEST_F(Grouping, RenamingReachesEveryMemberAndRefusesATakenName) {
    // Named as a member's inspector shows it: by that member's own tag.
    renameGroup(*plugin, plugin->canvasItems[A]->group.view(), "Wheels");
    EXPECT_EQ(groupOf(A), "Wheels");
    EXPECT_EQ(groupOf(C), "Wheels");
    EXPECT_EQ(plugin->editing->history.undoName(), "Rename Group");
    plugin->selection->set({D, B}, D); // B leaves Wheels for a group of its own
    // The rename freed "Group 1", so the new pair gets that name. A and C are still two, so Wheels
    // stays a group.
    groupSelection(*plugin);
    // Two groups of one name would be one group, as the tag is all that tells them apart.
    renameGroup(*plugin, "Group 1", "Wheels");
    EXPECT_EQ(groupOf(D), "Group 1");
    EXPECT_EQ(runtime.logLines().back(), "Rename refused: there is a group named Wheels");
    // An empty tag means no group, so this would ungroup the items under the name of a rename.
    renameGroup(*plugin, "Group 1", "");
    EXPECT_EQ(runtime.logLines().back(), "Rename refused: a group needs a name");
    EXPECT_EQ(groupOf(D), "Group 1");
}

TEST_F(Grouping, ACopiedGroupPastesAsAGroupOfItsOwn) {
    plugin->selection->set({A, B, C}, A);
    const std::string text = selectionText(*plugin);
    pasteItems(*plugin, text);
    // The four boxes and three pasted ones, which are added at the top as indexes 4 to 6.
    ASSERT_EQ(plugin->canvasItems.size(), 7u);
    EXPECT_EQ(plugin->editing->history.undoSteps(), 1u);
    for (std::int32_t i = 0; i < 3; ++i) {
        // The expected record is built from a clone, so the original keeps its place and tag;
        // apart from the offset and the new group name the pasted item must match it in full.
        std::shared_ptr<CanvasItem> expected = cloneItem(*plugin->canvasItems[std::size_t(i)]);
        moveItem(*expected, pasteOffset, pasteOffset);
        expected->group.set("Group 2"); // "Group 1" is taken here
        EXPECT_EQ(itemRecordText(*plugin->canvasItems[std::size_t(4 + i)]), itemRecordText(*expected)) << i;
    }
    // The Copy button makes a group of the copies too, and a copy of one member is no group.
    plugin->selection->set({A, B, C}, A);
    // The copies become indexes 7 to 9, and with "Group 1" and "Group 2" both in use they are
    // named "Group 3".
    copySelection(*plugin);
    EXPECT_EQ(groupOf(7), "Group 3");
    EXPECT_EQ(groupOf(9), "Group 3");
    plugin->copyItem(A);
    EXPECT_EQ(groupOf(10), "");
    plugin->selection->set({B}, B);
    pasteItems(*plugin, selectionText(*plugin));
    EXPECT_EQ(groupOf(11), "");
    // One undo for each of the four additions: the paste, the Copy button, the copy of A and the
    // paste of B.
    plugin->editing->history.undo();
    plugin->editing->history.undo();
    plugin->editing->history.undo();
    plugin->editing->history.undo();
    std::vector<std::string> back = records();
    back.resize(4);
    EXPECT_EQ(back, grouped);
}

// Each case lists the tags of the items already there, those of the items added after them, and
// what the added ones must carry in the end.
TEST_F(Grouping, AddedGroupsNeverMergeWithOnesAlreadyThere) {
    struct Case {
        const char* name;
        std::vector<std::string> before, added, expected;
    };
    // In the third case the added "Group 1" has to be renamed. "Group 2" is free among the old
    // items but kept by another added group, so taking it would merge the two; the next free name
    // is "Group 3".
    const Case cases[] = {
        {"a free name stays", {""}, {"Wheels", "Wheels"}, {"Wheels", "Wheels"}},
        {"a taken name is replaced", {"Group 1", "Group 1"}, {"Group 1", "Group 1"}, {"Group 2", "Group 2"}},
        {"a new name never meets a kept one",
         {"Group 1", "Group 1"},
         {"Group 1", "Group 2", "Group 1", "Group 2"},
         {"Group 3", "Group 2", "Group 3", "Group 2"}},
        {"a lone member is no group", {""}, {"Group 7", ""}, {"", ""}},
    };
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<CanvasItem>> items;
        for (const auto* names : {&c.before, &c.added})
            for (const std::string& name : *names) {
                items.push_back(makeDefaultItem("Box"));
                items.back()->group.set(name);
            }
        // The second argument is where the added items begin; those before it keep their tags.
        regroupAdded(items, c.before.size());
        std::vector<std::string> got;
        for (std::size_t i = c.before.size(); i < items.size(); ++i)
            got.emplace_back(items[i]->group.view());
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST_F(Grouping, AClickSelectsTheWholeGroupAndADoubleClickTheItemInside) {
    click(210, 110);
    EXPECT_EQ(plugin->selection->indexes(), (std::vector<std::int32_t>{A, B, C}));
    // The clicked item leads, not the group's first one, and the log names it as well.
    EXPECT_EQ(plugin->selectedIndex, B);
    EXPECT_EQ(runtime.logLines().back(), "Selected :   Type : Box    Index : 1");
    click(210, 110, true);
    EXPECT_EQ(plugin->selection->indexes(), (std::vector<std::int32_t>{B}));
    EXPECT_EQ(plugin->selectedIndex, B);
    click(410, 110);
    EXPECT_EQ(plugin->selection->indexes(), (std::vector<std::int32_t>{D}));
    click(410, 110, true); // an item of no group: as a click
    EXPECT_EQ(plugin->selection->indexes(), (std::vector<std::int32_t>{D}));
}

TEST_F(Grouping, AGroupDragsAsOneAndItsItemAloneAfterADoubleClick) {
    click(210, 110);
    // Leaves the drag as the only step for the count below.
    plugin->editing->history.clear();
    drag({210, 110}, {230, 140});
    EXPECT_EQ(at(A), (Vector2{120, 130}));
    EXPECT_EQ(at(B), (Vector2{220, 130}));
    EXPECT_EQ(at(C), (Vector2{320, 130}));
    EXPECT_EQ(at(D), (Vector2{400, 100}));
    EXPECT_EQ(plugin->editing->history.undoSteps(), 1u);
    // B now spans (220, 130) to (270, 180), so this point is inside it, and the double-click
    // narrows the selection to B alone.
    click(230, 140, true);
    // A press on an item already selected keeps the selection as it is; if it took the group in
    // again, A would move too.
    drag({230, 140}, {230, 200});
    EXPECT_EQ(at(B), (Vector2{220, 190}));
    EXPECT_EQ(at(A), (Vector2{120, 130}));
}

TEST_F(Grouping, HideAndLockReachEveryMemberOfAClickedGroup) {
    click(310, 110);
    setSelectionHidden(*plugin, true);
    // The items are hidden by now, so this also shows that hidden items stay selected and can
    // still be locked.
    setSelectionLocked(*plugin, true);
    for (std::int32_t i : {A, B, C}) {
        EXPECT_TRUE(plugin->canvasItems[std::size_t(i)]->hidden) << i;
        EXPECT_TRUE(plugin->canvasItems[std::size_t(i)]->locked) << i;
    }
    EXPECT_FALSE(plugin->canvasItems[D]->hidden);
}
} // namespace

namespace {
TEST_F(Grouping, UndoAndRedoBringBackTheWholeSelectionOfTheStep) {
    // C is left out although it shares a group with A and B: `set` takes the indexes as given, and
    // undo and redo must not widen them to the group.
    plugin->selection->set({A, B, D}, B);
    // Noted before the step, so that undo can bring back these items and their primary rather than
    // the selection current at the time.
    plugin->editing->history.noteSelection();
    setSelectionHidden(*plugin, true);
    plugin->selection->set({C}, C);
    plugin->editing->history.noteSelection();
    plugin->editing->history.undo();
    EXPECT_EQ(plugin->selection->indexes(), (std::vector<std::int32_t>{A, B, D}));
    EXPECT_EQ(plugin->selectedIndex, B);
    // Moves the selection away again, so that redo has to restore it by itself and cannot pass on
    // what the undo left behind.
    plugin->selection->set({C}, C);
    plugin->editing->history.noteSelection();
    plugin->editing->history.redo();
    EXPECT_EQ(plugin->selection->indexes(), (std::vector<std::int32_t>{A, B, D}));
    EXPECT_EQ(plugin->selectedIndex, B);
}
} // namespace

namespace {
TEST_F(Grouping, CtrlClickAndTheRectangleTakeWholeGroups) {
    click(410, 110);
    // Ctrl has to be down in both frames, press and release, for the click to add to D rather than
    // replace it.
    ImGui::GetIO().KeyCtrl = true; // Ctrl+click on a member: the whole group joins, it leading
    hostFrame(210, 110, true);
    hostFrame(210, 110, false);
    ImGui::GetIO().KeyCtrl = false;
    EXPECT_EQ(plugin->selection->indexes(), (std::vector<std::int32_t>{A, B, C, D}));
    EXPECT_EQ(plugin->selectedIndex, B);
    ImGui::GetIO().KeyCtrl = true;
    // C was not the member clicked before, which shows that any member takes the whole group out.
    hostFrame(310, 110, true); // and leaves as one
    hostFrame(310, 110, false);
    ImGui::GetIO().KeyCtrl = false;
    EXPECT_EQ(plugin->selection->indexes(), (std::vector<std::int32_t>{D}));
    // A rectangle touching one member takes its group.
    hostFrame(90, 90, true);
    // The press at (90, 90) was on empty canvas, so this draws a rectangle. It reaches over A's
    // corner at (100, 100) and ends well short of B at x = 200; without Ctrl it replaces D.
    hostFrame(120, 130, true);
    hostFrame(120, 130, false);
    EXPECT_EQ(plugin->selection->indexes(), (std::vector<std::int32_t>{A, B, C}));
}
} // namespace
