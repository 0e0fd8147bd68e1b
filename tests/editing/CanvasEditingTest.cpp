/*
 * Plays pointer presses, moves and releases into the plugin and checks what the editor makes of
 * them: which item is picked, where a dragged or nudged box ends up, and which lines are drawn
 * meanwhile. Input takes effect only when a frame runs, so the helpers pair each input with a
 * frame, and a frame's draw calls come back as strings to search. The table tests reuse one
 * fixture for all their rows, so each row first puts back the position, the selection and the drag
 * state that the row before it changed.
 */
#include <string>
#include <vector>

#include "Drawlet/editing/Editing.h"
#include "PluginFixture.h"
#include "pluginsdk/CVarManagerWrapper.h"

namespace {
class CanvasEditing : public PluginFixture {
  protected:
    CanvasDrawBox* lower = nullptr; // at (100, 100), 40 x 40
    CanvasDrawBox* upper = nullptr; // at (120, 120), 40 x 40, over the lower one

    void SetUp() override {
        PluginFixture::SetUp();
        // Picking needs the editor open; with it closed the same clicks select nothing.
        plugin->isWindowOpen = true;
        // Items are stacked in the order they are added, so this one has index 0 and the next,
        // index 1, covers it from (120, 120) to (140, 140).
        lower = &add<CanvasDrawBox>();
        lower->position = {100, 100};
        upper = &add<CanvasDrawBox>();
        upper->position = {120, 120};
        plugin->selectedIndex = -1;
    }

    // Press and release each get a frame of their own, since a button that went down and up
    // between two frames would never be seen as pressed.
    void click(int x, int y) {
        input(x, y, true);
        frame();
        input(x, y, false);
        frame();
    }

    // Presses on the item at `from`, then moves by (dx, dy) in one more frame.
    std::vector<std::string> drag(POINT from, int dx, int dy) {
        input(from.x, from.y, true);
        frame();
        input(from.x + dx, from.y + dy, true);
        // The button is still held here, so these are the draw calls of a drag under way, guides
        // included. The caller has to release it.
        return frame();
    }
};

TEST_F(CanvasEditing, AClickSelectsTheTopmostVisibleItemAndLogsAsARowClickDoes) {
    click(130, 130);
    EXPECT_EQ(plugin->selectedIndex, 1) << "both boxes lie there; the upper one wins";
    EXPECT_EQ(runtime.logLines().back(), "Selected :   Type : Box    Index : 1");
    upper->hidden = true;
    click(130, 130);
    EXPECT_EQ(plugin->selectedIndex, 0) << "a hidden item is skipped";
    click(800, 800);
    EXPECT_EQ(plugin->selectedIndex, -1) << "empty canvas clears the selection";
}

TEST_F(CanvasEditing, NoSelectionWithTheEditorClosedOrThroughAWindow) {
    plugin->isWindowOpen = false;
    click(130, 130);
    EXPECT_EQ(plugin->selectedIndex, -1);
    plugin->isWindowOpen = true;
    // GetIO needs a current ImGui context, so this has to come before the next line.
    holdAlt(false);
    ImGui::GetIO().WantCaptureMouse = true; // a window lies under the cursor
    click(130, 130);
    EXPECT_EQ(plugin->selectedIndex, -1);
}

// The first two flags are set on the box; the other four say what must then work. A locked item
// can still be picked, but neither dragged nor nudged.
struct FlagCase {
    bool hidden, locked;
    bool drawn, picked, dragged, nudged;
};

TEST_F(CanvasEditing, HiddenAndLockedItemsTable) {
    const FlagCase cases[] = {
        {false, false, true, true, true, true},
        {true, false, false, false, false, false},
        {false, true, true, true, false, false},
        {true, true, false, false, false, false},
    };
    // With Alt held nothing snaps, so the drag by (7, 5) must land on exactly (107, 105).
    holdAlt(true);
    // Leaves the lower box alone, so that no draw call or pick can come from the other one. The
    // list held that item, so `upper` must not be used after this.
    plugin->canvasItems.resize(1);
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "hidden " << c.hidden << ", locked " << c.locked);
        lower->position = {100, 100};
        lower->hidden = c.hidden;
        lower->locked = c.locked;
        plugin->selectedIndex = -1;
        pointerDrag = {};
        input(0, 0, false);
        EXPECT_EQ(contains(frame(), "FillBox(40, 40)") || contains(frame(), "DrawBox(40, 40)"), c.drawn);
        click(110, 110);
        EXPECT_EQ(plugin->selectedIndex == 0, c.picked);
        // Selected by hand, because the click above picks nothing when the box is hidden, and the
        // drag and the nudge must be refused for the flags and not for want of a selection.
        plugin->selectedIndex = 0;
        drag({110, 110}, 7, 5);
        input(117, 115, false);
        frame();
        EXPECT_EQ(lower->position == (Vector2{107, 105}), c.dragged);
        lower->position = {100, 100};
        plugin->editing->nudge(1, 0);
        plugin->editing->endNudge();
        EXPECT_EQ(lower->position == (Vector2{101, 100}), c.nudged);
    }
}

TEST_F(CanvasEditing, ANudgeMovesEveryPointOfEveryKind) {
    auto& line = add<CanvasDrawLine>();
    // The fixture's two boxes hold indexes 0 and 1, so the line is 2 and the triangle below is 3.
    plugin->selectedIndex = 2;
    plugin->editing->nudge(10, -1);
    EXPECT_EQ(line.start, (Vector2{10, -1}));
    EXPECT_EQ(line.end, (Vector2{50, 39}));
    auto& triangle = add<CanvasDrawFillTriangle>();
    plugin->selectedIndex = 3;
    plugin->editing->nudge(-1, 1);
    EXPECT_EQ(triangle.p1, (Vector2{99, 1}));
    EXPECT_EQ(triangle.p2, (Vector2{-1, 176}));
    EXPECT_EQ(triangle.p3, (Vector2{199, 176}));
    plugin->editing->endNudge();
}

struct SnapCase {
    const char* what;
    Vector2 start; // the dragged box's position; it is 40 x 40
    int dx, dy;    // the cursor's travel
    bool alt;
    int grid;
    Vector2 expected;
    std::vector<std::string> guides; // DrawLine calls of the guides
};

// The other box stands at (120, 120)..(160, 160); the canvas is 1920 x 1080.
TEST_F(CanvasEditing, SnappingTable) {
    // An edge or centre 5 px from a line snaps to it, and one 7 px away does not. In the centre
    // row the box reaches x = 937, its centre 957 lies 3 short of 960, and it lands at 940. The
    // grid rounds the position to the nearest multiple: 413 becomes 416 on a grid of 8, and 393
    // becomes 384 on one of 32. Each axis is settled by itself, so in the last row x follows the
    // guide while y goes from 403 to 416.
    const SnapCase cases[] = {
        {"left edge to the canvas's left edge",
         {400, 400},
         -395,
         0,
         false,
         0,
         {0, 400},
         {"DrawLine((0, 0), (0, 1080), 1)"}},
        {"7 px away snaps to nothing", {400, 400}, -393, 0, false, 0, {7, 400}, {}},
        {"centre to the canvas's centre line",
         {400, 400},
         537,
         0,
         false,
         0,
         {940, 400},
         {"DrawLine((960, 0), (960, 1080), 1)"}},
        {"bottom edge to the canvas's bottom",
         {400, 400},
         0,
         636,
         false,
         0,
         {400, 1040},
         {"DrawLine((0, 1080), (1920, 1080), 1)"}},
        {"left edge to the other's right edge",
         {400, 400},
         -236,
         0,
         false,
         0,
         {160, 400},
         {"DrawLine((160, 0), (160, 1080), 1)"}},
        {"top to the other's centre, left to its left",
         {400, 400},
         -277,
         -262,
         false,
         0,
         {120, 140},
         {"DrawLine((120, 0), (120, 1080), 1)", "DrawLine((0, 140), (1920, 140), 1)"}},
        {"Alt drags freely", {400, 400}, -395, 0, true, 0, {5, 400}, {}},
        {"grid of 8", {400, 400}, 13, 3, false, 8, {416, 400}, {}},
        {"grid of 16", {400, 400}, 13, 27, false, 16, {416, 432}, {}},
        {"grid of 32", {400, 400}, 13, -7, false, 32, {416, 384}, {}},
        {"a guide wins over the grid",
         {400, 400},
         -395,
         3,
         false,
         32,
         {0, 416},
         {"DrawLine((0, 0), (0, 1080), 1)"}},
    };
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(c.what);
        holdAlt(c.alt);
        plugin->cvarManager->getCvar("drawlet_snap_grid").setValue(std::to_string(c.grid));
        lower->position = c.start;
        plugin->selectedIndex = 0;
        // Forgets the last row's drag, so the press below starts a new one from this row's
        // position.
        pointerDrag = {};
        const auto calls = drag({c.start.x + 10, c.start.y + 10}, c.dx, c.dy);
        EXPECT_EQ(lower->position, c.expected);
        const auto guides = callsAfter(calls, "SetColor(255, 0, 255, 255)");
        EXPECT_EQ(guides, c.guides);
        input(0, 0, false);
        EXPECT_TRUE(callsAfter(frame(), "SetColor(255, 0, 255, 255)").empty()) << "no guide once released";
    }
}

TEST_F(CanvasEditing, TheGridIsDrawnFaintlyOnlyWhileDragging) {
    plugin->cvarManager->getCvar("drawlet_snap_grid").setValue("32");
    plugin->selectedIndex = 0;
    input(0, 0, false);
    EXPECT_FALSE(contains(frame(), "SetColor(255, 255, 255, 40)"));
    // (110, 110) lies on the lower box only, clear of the upper one that starts at (120, 120).
    const auto calls = drag({110, 110}, 100, 100);
    EXPECT_TRUE(contains(calls, "SetColor(255, 255, 255, 40)"));
    EXPECT_TRUE(contains(calls, "DrawLine((32, 0), (32, 1080), 1)"));
    // The last line across is 33 * 32 = 1056; the next, 1088, would fall below the canvas.
    EXPECT_TRUE(contains(calls, "DrawLine((0, 1056), (1920, 1056), 1)"));
}
} // namespace
