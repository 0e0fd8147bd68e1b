#include <algorithm>
#include <functional>
#include <imgui.h>
#include <string>
#include <vector>

#include "Drawlet/canvas/ItemKinds.h"
#include "Drawlet/canvas/ItemRecords.h"
#include "Drawlet/editing/Editing.h"
#include "Drawlet/layouts/LayoutFormat.h"
#include "Drawlet/selection/Alignment.h"
#include "Drawlet/selection/ItemSelection.h"
#include "Drawlet/selection/SelectionActions.h"
#include "Drawlet/selection/SelectionClipboard.h"
#include "PluginFixture.h"

namespace {
// Five 50 x 50 boxes: A, B, C shown, D hidden, E locked.
class Selecting : public PluginFixture {
  public:
    enum : std::int32_t { A, B, C, D, E };

    void SetUp() override {
        PluginFixture::SetUp();
        holdAlt(false); // a context for the modifiers
        plugin->isWindowOpen = true;
        const Vector2 places[] = {{100, 100}, {300, 100}, {500, 300}, {100, 400}, {300, 400}};
        for (const Vector2& place : places) {
            auto& box = add<CanvasDrawBox>();
            box.position = place;
            box.size = {50, 50};
        }
        plugin->canvasItems[D]->hidden = true;
        plugin->canvasItems[E]->locked = true;
        plugin->selectedIndex = -1;
        plugin->editing->history.clear();
    }

    Drawlet& p() { return *plugin; }
    void modifiers(bool ctrl, bool alt) {
        ImGui::GetIO().KeyCtrl = ctrl;
        ImGui::GetIO().KeyAlt = alt;
    }
    // Frames as the host runs them, so a drag is reported to the history.
    void hostFrame(int x, int y, bool down) {
        input(x, y, down);
        canvas.clear();
        runtime.runDrawables(canvas);
    }
    void press(int x, int y, bool ctrl = false, bool alt = false) {
        modifiers(ctrl, alt);
        hostFrame(x, y, true);
    }
    void release(int x, int y) {
        hostFrame(x, y, false);
        modifiers(false, false);
    }
    void click(int x, int y, bool ctrl = false) {
        press(x, y, ctrl);
        release(x, y);
    }
    void rectangle(POINT from, POINT to, bool ctrl = false, bool alt = false) {
        press(from.x, from.y, ctrl, alt);
        hostFrame((from.x + to.x) / 2, (from.y + to.y) / 2, true);
        hostFrame(to.x, to.y, true);
        modifiers(ctrl, alt);
        hostFrame(to.x, to.y, false);
        modifiers(false, false);
    }
    Vector2 at(std::int32_t index) const {
        return dynamic_cast<CanvasDrawBox&>(*plugin->canvasItems[std::size_t(index)]).position;
    }
    std::vector<std::string> records() const {
        std::vector<std::string> all;
        for (const auto& item : plugin->canvasItems)
            all.push_back(itemRecordText(*item));
        return all;
    }
};

struct SelectionCase {
    const char* name;
    std::function<void(Selecting&)> act;
    std::vector<std::int32_t> selected;
    std::int32_t primary;
};

TEST_F(Selecting, ClicksWithModifiersAndRectanglesChooseTheItems) {
    using S = Selecting;
    const SelectionCase cases[] = {
        {"a click selects one", [](S& t) { t.click(110, 110); }, {A}, A},
        {"Ctrl+click adds and leads",
         [](S& t) {
             t.click(110, 110);
             t.click(310, 110, true);
         },
         {A, B},
         B},
        {"Ctrl+click again takes out",
         [](S& t) {
             t.click(110, 110);
             t.click(310, 110, true);
             t.click(310, 110, true);
         },
         {A},
         A},
        {"Ctrl+click on the primary hands the lead on",
         [](S& t) {
             t.click(110, 110);
             t.click(310, 110, true);
             t.click(510, 310, true);
             t.click(510, 310, true);
         },
         {A, B},
         B},
        {"a plain click ends the others",
         [](S& t) {
             t.click(110, 110);
             t.click(310, 110, true);
             t.click(510, 310);
         },
         {C},
         C},
        {"a click on empty canvas clears",
         [](S& t) {
             t.click(110, 110);
             t.click(310, 110, true);
             t.click(900, 900);
         },
         {},
         -1},
        {"a rectangle takes what it touches",
         [](S& t) {
             t.rectangle({90, 90}, {305, 120});
         },
         {A, B},
         B},
        {"with Alt only what lies wholly inside",
         [](S& t) {
             t.rectangle({90, 90}, {320, 160}, false, true);
         },
         {A},
         A},
        {"hidden and locked items are left out",
         [](S& t) {
             t.rectangle({90, 390}, {360, 460});
         },
         {},
         -1},
        {"Ctrl adds a rectangle's items",
         [](S& t) {
             t.click(510, 310);
             t.rectangle({90, 90}, {160, 160}, true);
         },
         {A, C},
         C},
        {"a rectangle drawn backwards",
         [](S& t) {
             t.rectangle({560, 360}, {290, 140});
         },
         {B, C},
         C},
        {"Ctrl+A takes every shown unlocked item",
         [](S& t) {
             t.click(110, 110);
             t.p().selection->selectAll();
         },
         {A, B, C},
         A},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        plugin->selectedIndex = -1;
        c.act(*this);
        EXPECT_EQ(plugin->selection->indexes(), c.selected);
        EXPECT_EQ(plugin->selectedIndex, c.primary);
    }
}

// Every selected item is outlined; the primary as it always was, the others by their boxes.
TEST_F(Selecting, EverySelectedItemIsOutlined) {
    plugin->selection->set({A, B, C}, C);
    input(900, 900, false);
    const std::vector<std::string> calls = withoutGrips(frame());
    EXPECT_TRUE(contains(calls, "SetPosition(498, 298)")) << "the primary's own outline";
    EXPECT_TRUE(contains(calls, "SetPosition(99, 99)"));
    EXPECT_TRUE(contains(calls, "SetPosition(299, 99)"));
    EXPECT_TRUE(contains(calls, "DrawBox(52, 52)"));
}

// The selection follows its items however the list changes under it: an item taken out below
// them, two swapped, one put in front; a member taken out of the list drops out.
TEST_F(Selecting, TheSelectedItemsAreFollowedWhereverTheListMovesThem) {
    auto& items = plugin->canvasItems;
    const auto renumber = [&] {
        for (std::size_t i = 0; i < items.size(); ++i)
            items[i]->layer = std::int32_t(i);
    };
    const CanvasItem* const b = items[B].get();
    const CanvasItem* const d = items[D].get();
    const CanvasItem* const e = items[E].get();
    plugin->selection->set({A, B, D, E}, A);
    items.erase(items.begin() + C); // below D and E: they move down one place
    renumber();
    EXPECT_EQ(plugin->selection->indexes(), (std::vector<std::int32_t>{0, 1, 2, 3}));
    std::swap(items[1], items[3]); // B and E trade places
    renumber();
    EXPECT_EQ(plugin->selection->indexes(), (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(items[1].get(), e);
    EXPECT_EQ(plugin->selection->followers(), (std::vector<CanvasItem*>{items[3].get()})) << "B alone moves";
    items.insert(items.begin(), cloneItem(*items[2])); // an item in front: every place moves up
    renumber();
    plugin->selectedIndex = 1;      // the primary, followed as the list's owners follow it
    items.erase(items.begin() + 3); // D leaves the list
    renumber();
    EXPECT_EQ(plugin->selection->indexes(), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(items[2].get(), e);
    EXPECT_EQ(items[3].get(), b);
    EXPECT_EQ(plugin->selection->size(), 3u) << "D is out";
    EXPECT_NE(items[1].get(), d);
}
// A selected item gone and a new item made in its very slot, at its place: the newcomer is not
// selected.
TEST_F(Selecting, AnItemMadeWhereASelectedOneWasIsNotSelected) {
    auto& items = plugin->canvasItems;
    plugin->selection->set({A, E}, A);
    const CanvasItem* const gone = items[E].get();
    items.pop_back();
    items.push_back(makeDefaultItem("Box"));
    items.back()->layer = E;
    ASSERT_EQ(items[E].get(), gone) << "the arena hands a freed slot to the next item of its size";
    EXPECT_EQ(plugin->selection->indexes(), (std::vector<std::int32_t>{A}));
    EXPECT_TRUE(plugin->selection->followers().empty());
}

// A press on any selected item drags them all, as one step that undoes whole.
TEST_F(Selecting, GrabbingAnySelectedItemDragsThemAllAsOneStep) {
    plugin->selection->set({A, B, E}, B);
    const std::vector<std::string> before = records();
    modifiers(false, true);    // freely, without snapping
    hostFrame(110, 110, true); // A, not the primary, is grabbed
    hostFrame(130, 120, true);
    hostFrame(140, 125, true);
    hostFrame(140, 125, false);
    EXPECT_EQ(plugin->selectedIndex, A) << "the grabbed item leads";
    EXPECT_EQ(at(A), (Vector2{130, 115}));
    EXPECT_EQ(at(B), (Vector2{330, 115}));
    EXPECT_EQ(at(E), (Vector2{300, 400})) << "a locked item stays";
    EXPECT_EQ(at(C), (Vector2{500, 300}));
    const std::vector<std::string> after = records();
    ASSERT_EQ(plugin->editing->history.undoSteps(), 1u);
    EXPECT_EQ(plugin->editing->history.undoName(), "Move");
    plugin->editing->history.undo();
    EXPECT_EQ(records(), before);
    plugin->editing->history.redo();
    EXPECT_EQ(records(), after);
}

// Snapping while several move goes by the bounds of them all: the right edge of B, dragged
// along with A, meets C's left edge, where A alone would have gone on freely.
TEST_F(Selecting, SeveralDraggedSnapByTheirBounds) {
    dynamic_cast<CanvasDrawBox&>(*plugin->canvasItems[C]).position = {510, 300};
    plugin->selection->set({A, B}, A);
    hostFrame(110, 110, true);
    hostFrame(267, 110, true); // B's right edge at 507, three pixels short of C's left edge
    hostFrame(267, 110, false);
    EXPECT_EQ(at(A), (Vector2{260, 100}));
    EXPECT_EQ(at(B), (Vector2{460, 100}));
}

// Each action on the selection is one step, undone and redone as whole records.
TEST_F(Selecting, EachActionOnSeveralItemsIsOneStep) {
    struct Action {
        const char* step;
        std::function<void(Drawlet&)> run;
        std::function<void(Selecting&)> check;
    };
    const Action actions[] = {
        {"Remove", [](Drawlet& p) { removeSelection(p); },
         [](Selecting& t) { EXPECT_EQ(t.p().canvasItems.size(), 3u); }},
        {"Copy", [](Drawlet& p) { copySelection(p); },
         [](Selecting& t) {
             EXPECT_EQ(t.p().canvasItems.size(), 7u);
             EXPECT_EQ(t.p().selection->indexes(), (std::vector<std::int32_t>{5, 6}));
             EXPECT_EQ(t.at(5), (Vector2{100, 100}));
         }},
        {"Hide", [](Drawlet& p) { setSelectionHidden(p, true); },
         [](Selecting& t) { EXPECT_TRUE(t.p().canvasItems[C]->hidden); }},
        {"Lock", [](Drawlet& p) { setSelectionLocked(p, true); },
         [](Selecting& t) { EXPECT_TRUE(t.p().canvasItems[A]->locked); }},
        {"Nudge",
         [](Drawlet& p) {
             p.editing->nudge(3, 0);
             p.editing->nudge(3, 0);
             p.editing->endNudge();
         },
         [](Selecting& t) {
             EXPECT_EQ(t.at(C), (Vector2{506, 300}));
         }},
        {"Move Layer Up", [](Drawlet& p) { moveSelectionLayers(p, true); },
         [](Selecting& t) { // A passes B, C passes D
             EXPECT_EQ(t.at(B), (Vector2{100, 100}));
             EXPECT_EQ(t.at(D), (Vector2{500, 300}));
             EXPECT_EQ(t.p().selection->indexes(), (std::vector<std::int32_t>{B, D}));
         }},
        {"Align", [](Drawlet& p) { alignSelection(p, AlignEdge::Bottom); },
         [](Selecting& t) {
             EXPECT_EQ(t.at(A), (Vector2{100, 300}));
         }},
    };
    for (const Action& action : actions) {
        SCOPED_TRACE(action.step);
        const auto original = [&] {
            std::vector<std::shared_ptr<CanvasItem>> items;
            for (const auto& item : plugin->canvasItems)
                items.push_back(cloneItem(*item));
            return items;
        }();
        plugin->selection->set({A, C}, C);
        plugin->editing->history.clear();
        const std::vector<std::string> before = records();
        action.run(*plugin);
        action.check(*this);
        const std::vector<std::string> after = records();
        ASSERT_EQ(plugin->editing->history.undoSteps(), 1u);
        EXPECT_EQ(plugin->editing->history.undoName(), action.step);
        plugin->editing->history.undo();
        EXPECT_EQ(records(), before);
        plugin->editing->history.redo();
        EXPECT_EQ(records(), after);
        plugin->canvasItems = original;
        for (std::size_t i = 0; i < original.size(); ++i)
            original[i]->layer = std::int32_t(i);
    }
}

// Moving layers keeps the selected items' order among themselves, against either end too.
TEST_F(Selecting, MovingLayersKeepsTheSelectedItemsOrder) {
    const auto names = [&] {
        std::vector<Vector2> order;
        for (std::int32_t i = 0; i < 5; ++i)
            order.push_back(at(i));
        return order;
    };
    const std::vector<Vector2> start = names();
    plugin->selection->set({C, D, E}, D); // E is the top already: D and C stay under it
    moveSelectionLayers(*plugin, true);
    EXPECT_EQ(names(), start);
    plugin->selection->set({A, C}, A);
    moveSelectionLayers(*plugin, false); // A against the bottom stays; C passes B
    EXPECT_EQ(names(), (std::vector<Vector2>{start[A], start[C], start[B], start[D], start[E]}));
    EXPECT_EQ(plugin->selection->indexes(), (std::vector<std::int32_t>{A, B}));
    EXPECT_EQ(plugin->selectedIndex, A);
}
} // namespace

namespace {
// Align to the selection's bounds (to the canvas for one item) and distribute by equal gaps.
TEST_F(Selecting, AlignAndDistributeMoveEachItemAsOneStep) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> selected;
        std::function<void(Drawlet&)> run;
        std::vector<Vector2> expected; // A, B, C afterwards
    };
    const auto align = [](AlignEdge edge) { return [edge](Drawlet& p) { alignSelection(p, edge); }; };
    const Vector2 canvas = Vector2{1920, 1080};
    const Case cases[] = {
        {"left", {A, B, C}, align(AlignEdge::Left), {{100, 100}, {100, 100}, {100, 300}}},
        {"centres", {A, B, C}, align(AlignEdge::Centres), {{300, 100}, {300, 100}, {300, 300}}},
        {"right", {A, B, C}, align(AlignEdge::Right), {{500, 100}, {500, 100}, {500, 300}}},
        {"top", {A, B, C}, align(AlignEdge::Top), {{100, 100}, {180, 100}, {500, 100}}},
        {"middles", {A, B, C}, align(AlignEdge::Middles), {{100, 200}, {180, 200}, {500, 200}}},
        {"bottom", {A, B, C}, align(AlignEdge::Bottom), {{100, 300}, {180, 300}, {500, 300}}},
        {"one item to the canvas's right",
         {C},
         align(AlignEdge::Right),
         {{100, 100}, {180, 100}, {canvas.x - 50, 300}}},
        {"one item to the canvas's middle",
         {C},
         align(AlignEdge::Middles),
         {{100, 100}, {180, 100}, {500, canvas.y / 2 - 25}}},
        {"distributed across",
         {A, B, C},
         [](Drawlet& p) { distributeSelection(p, true); },
         {{100, 100}, {300, 100}, {500, 300}}},
        {"distributed down",
         {A, B, C},
         [](Drawlet& p) { distributeSelection(p, false); },
         {{100, 100}, {180, 200}, {500, 300}}},
    };
    input(900, 900, false);
    frame(); // the canvas's size is known from the first frame
    ASSERT_EQ(plugin->canvasSize.seen(), canvas);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector2 start[] = {{100, 100}, {180, 100}, {500, 300}};
        for (std::int32_t i : {A, B, C})
            dynamic_cast<CanvasDrawBox&>(*plugin->canvasItems[std::size_t(i)]).position = start[i];
        plugin->selection->set(c.selected, c.selected.back());
        plugin->editing->history.clear();
        c.run(*plugin);
        EXPECT_EQ((std::vector<Vector2>{at(A), at(B), at(C)}), c.expected);
        EXPECT_EQ(plugin->editing->history.undoSteps(), 1u);
        plugin->editing->history.undo();
        EXPECT_EQ((std::vector<Vector2>{at(A), at(B), at(C)}),
                  (std::vector<Vector2>{start[0], start[1], start[2]}));
    }
}

// Pasted items land a little down and right, selected; a duplicate goes the same way; a text
// that is no layout changes nothing and says why.
TEST_F(Selecting, PasteAndDuplicateOffsetTheirItemsAndSelectThem) {
    plugin->selection->set({A, C}, C);
    const std::string text = selectionText(*plugin);
    ASSERT_TRUE(readLayoutText(text).layout) << "the clipboard form of a layout";
    EXPECT_EQ(readLayoutText(text).layout->items.size(), 2u);
    plugin->editing->history.clear();
    pasteItems(*plugin, text);
    ASSERT_EQ(plugin->canvasItems.size(), 7u);
    EXPECT_EQ(at(5), (Vector2{110, 110}));
    EXPECT_EQ(at(6), (Vector2{510, 310}));
    EXPECT_EQ(plugin->selection->indexes(), (std::vector<std::int32_t>{5, 6}));
    EXPECT_EQ(plugin->editing->history.undoName(), "Paste");
    duplicateSelection(*plugin);
    ASSERT_EQ(plugin->canvasItems.size(), 9u);
    EXPECT_EQ(at(8), (Vector2{520, 320}));
    EXPECT_EQ(plugin->editing->history.undoSteps(), 2u);
    EXPECT_EQ(plugin->editing->history.undoName(), "Duplicate");
    const std::size_t lines = runtime.logLines().size();
    pasteItems(*plugin, "a shopping list");
    EXPECT_EQ(plugin->canvasItems.size(), 9u);
    ASSERT_EQ(runtime.logLines().size(), lines + 1);
    EXPECT_EQ(runtime.logLines().back().rfind("Paste refused: ", 0), 0u) << runtime.logLines().back();
}
} // namespace

namespace {
// The rectangle shows while it is drawn, from the pointer's first move; a click shows none.
TEST_F(Selecting, TheRectangleShowsWhileItIsDrawn) {
    const std::string rectangleColor = "SetColor(120, 170, 255, 255)";
    input(900, 900, true);
    frame();
    input(901, 900, true);
    EXPECT_FALSE(contains(frame(), rectangleColor)) << "a click's wobble";
    input(700, 800, true);
    const std::vector<std::string> calls = frame();
    EXPECT_EQ(callsAfter(calls, rectangleColor),
              (std::vector<std::string>{"SetPosition(700, 800)", "DrawBox(200, 100)"}));
    input(700, 800, false);
    EXPECT_FALSE(contains(frame(), rectangleColor));
}
} // namespace
