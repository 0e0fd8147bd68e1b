/*
 * Runs the plugin's own list operations and checks what the undo history makes of them: how many
 * steps, under which names, and whether undo and redo bring back the exact list. A test copies the
 * list with stateOf, acts through the plugin, moves through the history and compares with
 * expectState. Code that writes to items directly has to report it through itemChanges, or clear
 * the history so that the present list becomes the new starting point.
 */
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Drawlet/canvas/ItemRecords.h"
#include "Drawlet/editing/Editing.h"
#include "Drawlet/layouts/LayoutSession.h"
#include "PluginFixture.h"
#include "UndoHistoryProbe.h"

namespace {
// The whole list, every described field of every item, and the selection.
struct ListState {
    std::vector<std::shared_ptr<CanvasItem>> items;
    std::int32_t selection;
};

// Clones each item, because edits write into the plugin's items in place and a copied pointer
// would change along with them.
ListState stateOf(const Drawlet& plugin) {
    ListState state{{}, plugin.selectedIndex};
    for (const auto& item : plugin.canvasItems)
        state.items.push_back(cloneItem(*item));
    return state;
}

// A size mismatch leaves this helper before the loop can index past the shorter list, but the
// calling test still runs on.
void expectState(const Drawlet& plugin, const ListState& expected, const char* when) {
    SCOPED_TRACE(when);
    ASSERT_EQ(plugin.canvasItems.size(), expected.items.size());
    for (std::size_t i = 0; i < expected.items.size(); ++i) {
        EXPECT_TRUE(sameFields(*plugin.canvasItems[i], *expected.items[i])) << "item " << i;
        // A layer number equals the item's place in the list, so undoing a removal or a layer move
        // has to put the numbers right too.
        EXPECT_EQ(plugin.canvasItems[i]->layer, std::int32_t(i));
    }
    EXPECT_EQ(plugin.selectedIndex, expected.selection);
}

class Undo : public PluginFixture {
  protected:
    UndoHistory& history() { return plugin->editing->history; }

    void SetUp() override {
        PluginFixture::SetUp();
        holdAlt(true); // drags here move by the cursor's travel alone
        plugin->isWindowOpen = true;
        auto& string = add<CanvasDrawString>();
        string.position = {300, 300};
        auto& box = add<CanvasDrawBox>();
        box.position = {100, 100};
        auto& triangle = add<CanvasDrawFillTriangle>();
        triangle.p1 = {500, 500};
        plugin->selectedIndex = 1;
        // Comes last, so that filling the list leaves no step and a test's undo cannot reach
        // behind these three items.
        history().clear();
    }

  public:
    // Public because the operations call it through an Undo&, which C++ refuses for a protected
    // member even inside a test's derived class.
    void drag(POINT from, POINT to, int frames) {
        input(from.x, from.y, true);
        frame();
        for (int i = 1; i <= frames; ++i) {
            // Multiplying before dividing lands the last move exactly on the target: from y 110 to
            // 140 in 60 frames, frame 1 gives 110, frame 2 gives 111 and frame 60 gives 140.
            input(from.x + (to.x - from.x) * i / frames, from.y + (to.y - from.y) * i / frames, true);
            runtime.runDrawables(canvas);
        }
        input(to.x, to.y, false);
        runtime.runDrawables(canvas);
    }
};

struct Operation {
    const char* name; // also what the "Edit" menu names
    std::function<void(Undo&, Drawlet&)> run;
};

TEST_F(Undo, EveryOperationIsOneStepThatUndoesAndRedoesTheWholeList) {
    const Operation operations[] = {
        {"Add", [](Undo&, Drawlet& p) { p.addItem("Rect"); }},
        {"Copy", [](Undo&, Drawlet& p) { p.copyItem(1); }},
        {"Remove", [](Undo&, Drawlet& p) { p.removeItem(0); }},
        {"Move Layer Up", [](Undo&, Drawlet& p) { p.moveLayerUp(1); }},
        {"Move Layer Down", [](Undo&, Drawlet& p) { p.moveLayerDown(1); }},
        {"Edit",
         [](Undo&, Drawlet& p) {
             auto& box = dynamic_cast<CanvasDrawBox&>(*p.canvasItems[1]);
             box.size = {77, 12};
             box.color[1] = 0.25f;
             // The fields were written directly, so they are reported here, and both become one
             // step.
             p.itemChanges.changed("Edit");
         }},
        {"Move",
         [](Undo& t, Drawlet&) {
             t.drag({110, 110}, {170, 140}, 60);
         }},
        {"Nudge",
         [](Undo&, Drawlet& p) {
             p.editing->nudge(1, 0);
             p.editing->nudge(0, 10);
             p.editing->endNudge();
         }},
        {"Hide", [](Undo&, Drawlet& p) { p.editing->setHidden(2, true); }},
        {"Lock", [](Undo&, Drawlet& p) { p.editing->setLocked(1, true); }},
        {"Import",
         [](Undo&, Drawlet& p) {
             p.layouts->import(p.layouts->exportText(), false);
             p.layouts->finishImport(); // parsed off the frame thread
         }},
        {"Import",
         [](Undo&, Drawlet& p) {
             p.layouts->import(p.layouts->exportText(), true); // in place of the layout
             p.layouts->finishImport();
         }},
    };
    for (const Operation& operation : operations) {
        SCOPED_TRACE(operation.name);
        history().clear();
        const ListState before = stateOf(*plugin);
        operation.run(*this, *plugin);
        const ListState after = stateOf(*plugin);
        ASSERT_EQ(history().undoSteps(), 1u);
        EXPECT_EQ(history().undoName(), operation.name);
        plugin->selectedIndex = -1; // undo brings back the selection of that moment
        // Tells the history of the cleared selection without adding a step, so the undo below
        // still takes back the operation.
        history().noteSelection();
        history().undo();
        expectState(*plugin, before, "undone");
        EXPECT_FALSE(history().canUndo());
        history().redo();
        expectState(*plugin, after, "redone");
        history().undo();
        expectState(*plugin, before, "undone again");
        // Leave the list as the next operation expects it.
        plugin->canvasItems.clear();
        // This goes around the history, which is why each round begins with clear().
        for (const auto& item : before.items)
            plugin->canvasItems.push_back(cloneItem(*item));
        plugin->selectedIndex = 1;
    }
}

// An import's records are made where it was parsed; an edit open as it lands may still change
// the imported items, so the step then records them as they stand at the edit's end.
TEST_F(Undo, AnImportLandingDuringAnEditIsRecordedAsTheEditLeavesIt) {
    const ListState before = stateOf(*plugin);
    const std::string text = plugin->layouts->exportText();
    plugin->itemChanges.beginEdit();
    plugin->layouts->import(text, false);
    plugin->layouts->finishImport();
    // Three items were there and the import appends its own three, so index 4 is the imported copy
    // of the box at index 1.
    auto& importedBox = dynamic_cast<CanvasDrawBox&>(*plugin->canvasItems[4]);
    importedBox.position = {640, 360};
    plugin->itemChanges.changed("Edit");
    plugin->itemChanges.endEdit();
    const ListState after = stateOf(*plugin);
    ASSERT_EQ(history().undoSteps(), 1u);
    history().undo();
    expectState(*plugin, before, "undone");
    history().redo();
    expectState(*plugin, after, "redone");
    // Looked up anew, since undo and redo put restored copies in the list and importedBox no
    // longer refers to a listed item.
    EXPECT_EQ(dynamic_cast<CanvasDrawBox&>(*plugin->canvasItems[4]).position, (Vector2{640, 360}));
}

TEST_F(Undo, ADragOfSixtyFramesAndANudgeBurstAreOneStepEach) {
    drag({110, 110}, {170, 140}, 60);
    EXPECT_EQ(dynamic_cast<CanvasDrawBox&>(*plugin->canvasItems[1]).position, (Vector2{160, 130}));
    EXPECT_EQ(history().undoSteps(), 1u);
    for (int i = 0; i < 12; ++i)
        plugin->editing->nudge(1, 0);
    plugin->editing->endNudge();
    EXPECT_EQ(history().undoSteps(), 2u);
    // The first undo takes back all twelve nudges, from x 172 to 160, and the second the whole
    // drag.
    history().undo();
    history().undo();
    EXPECT_EQ(dynamic_cast<CanvasDrawBox&>(*plugin->canvasItems[1]).position, (Vector2{100, 100}));
}

TEST_F(Undo, ANewStepDropsTheRedoAndAChangeOfNothingIsNoStep) {
    plugin->addItem("Box");
    history().undo();
    ASSERT_TRUE(history().canRedo());
    plugin->itemChanges.changed("Edit"); // nothing differs
    EXPECT_TRUE(history().canRedo());
    plugin->addItem("Line");
    EXPECT_FALSE(history().canRedo());
}

TEST_F(Undo, OpeningOrStartingALayoutClearsTheHistory) {
    plugin->addItem("Box");
    // Without a step to lose, the checks after newLayout would pass even if nothing were cleared.
    ASSERT_TRUE(history().canUndo());
    plugin->layouts->newLayout();
    EXPECT_FALSE(history().canUndo());
    EXPECT_FALSE(history().canRedo());
}

// The history keeps its newest steps, and an unchanged item shares its record between steps:
// a one-item move in a 1000-item layout costs one shared pointer (16 bytes) per item and one record.
TEST_F(Undo, TheHistoryIsBoundedAndSharesUnchangedRecords) {
    plugin->canvasItems.clear();
    for (int i = 0; i < 1000; ++i)
        plugin->addItem("Box");
    // Drops the steps of the thousand additions, so start counts just the present list and its
    // records.
    history().clear();
    const std::size_t start = UndoHistoryProbe::footprint(history());
    auto& box = dynamic_cast<CanvasDrawBox&>(*plugin->canvasItems[500]);
    for (int i = 0; i < 300; ++i) {
        box.position.x += 1;
        plugin->itemChanges.changed("Edit");
    }
    EXPECT_EQ(history().undoSteps(), UndoHistory::maxSteps);
    const std::size_t perStep = (UndoHistoryProbe::footprint(history()) - start) / UndoHistory::maxSteps;
    std::printf("undo history: %zu bytes per step for 1000 items\n", perStep);
    // With 8-byte pointers the limit is 17024 bytes: 16000 for the shared pointers and 1024 for
    // the new record, the step and its name. Copying all 1000 records for each step would break
    // it.
    EXPECT_LT(perStep, 1000 * sizeof(void*) * 2 + 1024);
    for (std::size_t i = 0; i < UndoHistory::maxSteps; ++i)
        history().undo();
    // Of the 300 steps the oldest 44 are gone, so the furthest undo stops at x 44, not at 0.
    EXPECT_EQ(dynamic_cast<CanvasDrawBox&>(*plugin->canvasItems[500]).position.x, 300 - 256);
}
} // namespace
