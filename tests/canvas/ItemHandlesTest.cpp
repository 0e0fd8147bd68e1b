/*
 * Drives the selection grips with simulated pointer input and checks the fields, undo steps and
 * draw calls that result. The main test is a table: a row makes one selected item, pull() drags a
 * grip of it through a press, a midway frame and a release, and the row's check reads the item
 * before undo must bring it back. The later tests cover how grips are drawn, snapping, the turn's
 * catch angles and the limit on a scale. Alt is held from SetUp on, so tests that need snapping
 * let it go themselves.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Drawlet/canvas/ItemKinds.h"
#include "Drawlet/canvas/ItemRecords.h"
#include "Drawlet/editing/Editing.h"
#include "Drawlet/frame/SelectionDrag.h"
#include "PluginFixture.h"
#include "pluginsdk/CVarManagerWrapper.h"

namespace {
// Each call makes a new wrapper, so items built by separate calls do not share one.
std::shared_ptr<ImageWrapper> image() {
    return std::make_shared<ImageWrapper>("C:/pictures/a.png");
}

class ItemHandles : public PluginFixture {
  protected:
    void SetUp() override {
        PluginFixture::SetUp();
        plugin->isWindowOpen = true;
        holdAlt(true); // the geometry alone; snapping has cases of its own
    }

    // A frame as the host runs it: the drawable also reports the frame's drag to the history.
    void hostFrame() {
        canvas.clear();
        runtime.runDrawables(canvas);
    }

    // Presses on the grip at `from`, pulls it to `to` over two frames, releases there.
    void pull(POINT from, POINT to) {
        // A frame with the button up comes first, so the next one sees a fresh press on the grip.
        input(from.x, from.y, false);
        hostFrame();
        input(from.x, from.y, true);
        hostFrame();
        // The halfway stop makes the item change in two separate frames; the single undo step
        // asked for later shows that both are gathered into one.
        input((from.x + to.x) / 2, (from.y + to.y) / 2, true);
        hostFrame();
        input(to.x, to.y, true);
        hostFrame();
        // The release happens where the last frame already was, so it ends the drag without moving
        // the item further.
        input(to.x, to.y, false);
        hostFrame();
    }
};

// One row of the pull table. The grip and target are canvas points that must agree with the
// geometry make() sets up, and the reference make() returns is good only while the item stays in
// the canvas list.
struct PullCase {
    const char* what;
    std::function<CanvasItem&()> make; // the one, selected item
    POINT grip;                        // where its grip stands
    POINT to;
    const char* step;                       // the undo step's name
    std::function<void(CanvasItem&)> check; // the item after the pull
};

// The reference form of dynamic_cast throws on a mismatch, so a check written for the wrong kind
// fails instead of reading foreign fields.
template <class Kind> Kind& as(CanvasItem& item) {
    return dynamic_cast<Kind&>(item);
}

// Each kind's grips, pulled: the fields they change, one undo step each that brings the item back.
TEST_F(ItemHandles, EachKindsGripsReshapeItAndUndoInOneStep) {
    // The size stays at its default of 40 x 40, which puts the bottom-right grip at (140, 140).
    const auto box = [&]() -> CanvasItem& {
        auto& item = add<CanvasDrawBox>();
        item.position = {100, 100};
        return item;
    };
    const auto text = [&]() -> CanvasItem& { // 6 cells of 7 x 13 at scale 2: 84 x 26
        auto& item = add<CanvasDrawString>();
        item.position = {100, 100};
        item.xScale = item.yScale = 2.0f;
        return item;
    };
    // At the default scale of 1 the picture covers 40 x 20, so its bottom-right grip stands at
    // (140, 120).
    const auto texture = [&]() -> CanvasItem& {
        auto& item = add<CanvasDrawTexture>();
        item.position = {100, 100};
        item.dimensions = {40.0f, 20.0f};
        item.loaded = true;
        item.image = image();
        return item;
    };
    // The default size is 200 x 150, so the bottom edge's grip stands at (200, 250).
    const auto tile = [&]() -> CanvasItem& {
        auto& item = add<CanvasDrawTile>();
        item.position = {100, 100};
        item.loaded = true;
        item.image = image();
        return item;
    };
    // 200 x 150 at (100, 100), turned about its centre (200, 175).
    const auto turned = [&](std::int32_t yaw) {
        // The yaw is captured by value because the returned lambda outlives this call, and a
        // reference to the parameter would dangle.
        return [&, yaw]() -> CanvasItem& {
            auto& item = add<CanvasDrawRotatedTile>();
            item.position = {100, 100};
            item.anchorX = item.anchorY = 0.5f;
            item.rotation.Yaw = yaw;
            item.loaded = true;
            item.image = image();
            return item;
        };
    };
    // Each press lands right on its grip, so the change is the target minus the grip: (140, 140)
    // to (170, 160) adds 30 and 20 to a 40 x 40 box, giving 70 x 60.
    const std::vector<PullCase> cases = {
        {"box: bottom-right corner",
         box,
         {140, 140},
         {170, 160},
         "Resize",
         [](CanvasItem& item) {
             EXPECT_EQ(as<CanvasDrawBox>(item).position, (Vector2{100, 100}));
             EXPECT_EQ(as<CanvasDrawBox>(item).size, (Vector2{70, 60}));
         }},
        {"box: top-left corner, the far corner stays",
         box,
         {100, 100},
         {90, 80},
         "Resize",
         [](CanvasItem& item) {
             // The position follows the corner by (-10, -20) and the size grows by as much, so the
             // far corner remains at (140, 140).
             EXPECT_EQ(as<CanvasDrawBox>(item).position, (Vector2{90, 80}));
             EXPECT_EQ(as<CanvasDrawBox>(item).size, (Vector2{50, 60}));
         }},
        {"box: right edge, only the width",
         box,
         {140, 120},
         {150, 200},
         "Resize",
         [](CanvasItem& item) {
             // The pointer also went 80 down, but an edge grip ignores movement along its edge, so
             // the height is still 40.
             EXPECT_EQ(as<CanvasDrawBox>(item).position, (Vector2{100, 100}));
             EXPECT_EQ(as<CanvasDrawBox>(item).size, (Vector2{50, 40}));
         }},
        {"box: left edge past the right one stops there",
         box,
         {100, 120},
         {200, 120},
         "Resize",
         [](CanvasItem& item) {
             // The pointer asked for x 200; the edge halts at the right one, x 140, and the width
             // ends at 0 rather than below it.
             EXPECT_EQ(as<CanvasDrawBox>(item).position, (Vector2{140, 100}));
             EXPECT_EQ(as<CanvasDrawBox>(item).size, (Vector2{0, 40}));
         }},
        {"fill box: top edge",
         [&]() -> CanvasItem& {
             auto& item = add<CanvasDrawFillBox>();
             item.position = {100, 100};
             return item;
         },
         {120, 100},
         {120, 130},
         "Resize",
         [](CanvasItem& item) {
             // The top drops by 30 while the bottom stays at y 140, leaving a height of 10.
             EXPECT_EQ(as<CanvasDrawFillBox>(item).position, (Vector2{100, 130}));
             EXPECT_EQ(as<CanvasDrawFillBox>(item).size, (Vector2{40, 10}));
         }},
        {"rect: each corner point keeps its side",
         [&]() -> CanvasItem& {
             auto& item = add<CanvasDrawRect>();
             item.start = {50, 60};
             item.end = {10, 20};
             return item;
         },
         {50, 60},
         {70, 65},
         "Resize",
         [](CanvasItem& item) {
             // Here start is the bottom-right corner and end the top-left one; a resize must not
             // sort or swap the two.
             EXPECT_EQ(as<CanvasDrawRect>(item).start, (Vector2{70, 65}));
             EXPECT_EQ(as<CanvasDrawRect>(item).end, (Vector2{10, 20}));
         }},
        {"line: the end point alone",
         [&]() -> CanvasItem& { return add<CanvasDrawLine>(); },
         {40, 40},
         {80, 10},
         "Move Point",
         [](CanvasItem& item) {
             EXPECT_EQ(as<CanvasDrawLine>(item).start, (Vector2{0, 0}));
             EXPECT_EQ(as<CanvasDrawLine>(item).end, (Vector2{80, 10}));
         }},
        {"triangle: one corner",
         [&]() -> CanvasItem& { return add<CanvasDrawFillTriangle>(); },
         {200, 175},
         {230, 190},
         "Move Point",
         [](CanvasItem& item) {
             EXPECT_EQ(as<CanvasDrawFillTriangle>(item).p1, (Vector2{100, 0}));
             EXPECT_EQ(as<CanvasDrawFillTriangle>(item).p2, (Vector2{0, 175}));
             EXPECT_EQ(as<CanvasDrawFillTriangle>(item).p3, (Vector2{230, 190}));
         }},
        {"text: a corner scales it",
         text,
         {184, 126},
         {226, 139},
         "Resize",
         [](CanvasItem& item) {
             // One unit of scale is 42 x 13 for six cells. The pull makes the text 84 + 42 = 126
             // wide and 26 + 13 = 39 high, which is 3 both ways.
             EXPECT_FLOAT_EQ(as<CanvasDrawString>(item).xScale, 3.0f);
             EXPECT_FLOAT_EQ(as<CanvasDrawString>(item).yScale, 3.0f);
             EXPECT_EQ(as<CanvasDrawString>(item).position, (Vector2{100, 100}));
         }},
        {"text: the top-left corner, the far corner stays",
         text,
         {100, 100},
         {58, 100},
         "Resize",
         [](CanvasItem& item) {
             // Only the width grew, to 126, so the two scales part; moving x to 58 keeps the right
             // edge at 184.
             EXPECT_FLOAT_EQ(as<CanvasDrawString>(item).xScale, 3.0f);
             EXPECT_FLOAT_EQ(as<CanvasDrawString>(item).yScale, 2.0f);
             EXPECT_EQ(as<CanvasDrawString>(item).position, (Vector2{58, 100}));
         }},
        {"texture: one scale, by the side that changed most",
         texture,
         {140, 120},
         {180, 125},
         "Resize",
         [](CanvasItem& item) {
             // The width asks for 80 / 40 = 2 and the height for 25 / 20 = 1.25; the side further
             // from its old size decides.
             EXPECT_FLOAT_EQ(as<CanvasDrawTexture>(item).scale, 2.0f);
             EXPECT_EQ(as<CanvasDrawTexture>(item).position, (Vector2{100, 100}));
         }},
        {"texture: the top-left corner",
         texture,
         {100, 100},
         {120, 110},
         "Resize",
         [](CanvasItem& item) {
             // Both sides halve, to 20 x 10, and the position moves so that the far corner stays
             // at (140, 120).
             EXPECT_FLOAT_EQ(as<CanvasDrawTexture>(item).scale, 0.5f);
             EXPECT_EQ(as<CanvasDrawTexture>(item).position, (Vector2{120, 110}));
         }},
        {"tile: bottom edge",
         tile,
         {200, 250},
         {200, 300},
         "Resize",
         [](CanvasItem& item) {
             EXPECT_FLOAT_EQ(as<CanvasDrawTile>(item).yl, 200.0f);
             EXPECT_FLOAT_EQ(as<CanvasDrawTile>(item).xl, 200.0f);
         }},
        {"tile: top-left corner",
         tile,
         {100, 100},
         {50, 60},
         "Resize",
         [](CanvasItem& item) {
             // The far corner stays at (300, 250), so the sides become 300 - 50 = 250 and 250 - 60
             // = 190.
             EXPECT_EQ(as<CanvasDrawTile>(item).position, (Vector2{50, 60}));
             EXPECT_FLOAT_EQ(as<CanvasDrawTile>(item).xl, 250.0f);
             EXPECT_FLOAT_EQ(as<CanvasDrawTile>(item).yl, 190.0f);
         }},
        {"rotated tile: right edge, unturned",
         turned(0),
         {300, 175},
         {340, 175},
         "Resize",
         [](CanvasItem& item) {
             EXPECT_EQ(as<CanvasDrawRotatedTile>(item).position, (Vector2{100, 100}));
             EXPECT_FLOAT_EQ(as<CanvasDrawRotatedTile>(item).xl, 240.0f);
         }},
        // A quarter turn lays the right edge at the bottom; the left edge (now at the top, y 75)
        // stays where it shows.
        {"rotated tile: right edge, a quarter turned",
         turned(16384),
         {200, 275},
         {200, 315},
         "Resize",
         [](CanvasItem& item) {
             const auto& tile = as<CanvasDrawRotatedTile>(item);
             EXPECT_FLOAT_EQ(tile.xl, 240.0f);
             // The tile now shows from y 75 to 315, so its centre is (200, 195). The position is
             // that of the unturned 240 x 150 rectangle about this centre: 200 - 120 = 80 and 195
             // - 75 = 120.
             EXPECT_EQ(tile.position, (Vector2{80, 120}));
             const TurnedRect shown = KindTraits<CanvasDrawRotatedTile>::shown(tile);
             // In the tile's own plane (0, 75) is the middle of the left edge, half of the 150
             // height down.
             EXPECT_NEAR(shown.toCanvas(0.0, 75.0).y, 75.0, 1e-9);
         }},
        {"rotated tile: the turning grip, a quarter clockwise",
         turned(0),
         {200, 72},
         {303, 175},
         "Rotate",
         [](CanvasItem& item) { EXPECT_EQ(as<CanvasDrawRotatedTile>(item).rotation.Yaw, 16384); }},
        {"rotated tile: the pivot, the image staying",
         turned(8192),
         {200, 175},
         {180, 155},
         "Move Anchor",
         [](CanvasItem& item) {
             const auto& tile = as<CanvasDrawRotatedTile>(item);
             // At 45 degrees the pull of (-20, -20) runs along the tile's own x axis, about 28 of
             // its 200 pixels, which would put the anchor near 0.36; the check asks only for the
             // direction.
             EXPECT_LT(tile.anchorX, 0.5f);
             // The top-left corner shows where it did before, within the rounding of the position.
             CanvasDrawRotatedTile before;
             before.position = {100, 100};
             before.anchorX = before.anchorY = 0.5f;
             before.rotation.Yaw = 8192;
             const PlanePoint was = KindTraits<CanvasDrawRotatedTile>::shown(before).toCanvas(0, 0);
             const PlanePoint now = KindTraits<CanvasDrawRotatedTile>::shown(tile).toCanvas(0, 0);
             EXPECT_NEAR(now.x, was.x, 1.0);
             EXPECT_NEAR(now.y, was.y, 1.0);
         }},
    };
    for (const PullCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptying the list first makes the new item number 0, the index selected below and read
        // after the undo.
        plugin->canvasItems.clear();
        CanvasItem& item = c.make();
        plugin->selectedIndex = 0;
        frame(); // a text is measured as it is drawn
        // Cleared after the set-up frame, so that only the pull can account for the step counted
        // below.
        plugin->editing->history.clear();
        // A separate copy is needed because the pull changes the item in place.
        const auto before = cloneItem(item);
        pull(c.grip, c.to);
        EXPECT_NE(pointerDrag.item, &item) << "released";
        c.check(item);
        // An assertion, since the name and the undo below mean nothing without exactly one step.
        ASSERT_EQ(plugin->editing->history.undoSteps(), 1u);
        EXPECT_EQ(plugin->editing->history.undoName(), c.step);
        plugin->editing->history.undo();
        // Read from the list again rather than through the earlier reference, so the check holds
        // even if undoing puts another object in its place.
        EXPECT_TRUE(sameFields(*plugin->canvasItems[0], *before)) << "undone whole";
    }
}

TEST_F(ItemHandles, GripsAreDrawnOverEveryItemAtAFixedSize) {
    auto& box = add<CanvasDrawBox>();
    box.position = {100, 100};
    add<CanvasDrawFillBox>().position = {120, 120}; // over the box
    plugin->selectedIndex = 0;
    const auto grips = callsAfter(frame(), gripsColor);
    ASSERT_FALSE(grips.empty());
    // Nine pixels centred on 100 reach 4 to each side, hence 96.
    EXPECT_EQ(grips[0], "SetPosition(96, 96)") << "the top-left grip's 9-pixel square, centred on the corner";
    EXPECT_EQ(grips[1], "FillBox(9, 9)");
    // The list holds only calls after the grips' colour, so the other item's 40 x 40 fill being
    // absent means it was drawn earlier.
    EXPECT_FALSE(contains(grips, "FillBox(40, 40)")) << "after every item";
    box.size = {400, 300};
    EXPECT_EQ(callsAfter(frame(), gripsColor)[1], "FillBox(9, 9)") << "whatever the item's size";

    box.locked = true;
    EXPECT_FALSE(contains(frame(), gripsColor)) << "a locked item offers none";
    // The press lands where the top-left grip stood before locking; the item must neither resize
    // nor move.
    input(100, 100, true);
    frame();
    input(80, 80, true);
    frame();
    EXPECT_EQ(box.position, (Vector2{100, 100}));
    EXPECT_EQ(box.size, (Vector2{400, 300}));
}

// One row of the snapping table; guide tells whether the frame of the pull must draw the magenta
// guide line.
struct SnapCase {
    const char* what;
    bool alt, shift;
    POINT to;     // the bottom-right grip of the 40 x 40 box at (100, 100) pulled there
    Vector2 size; // the box's size after it
    bool guide;
};

// Another box's left edge stands at x 300; the grip catches on it within 6 pixels unless Alt is held.
TEST_F(ItemHandles, GripsSnapLikeADragAltFreesThemShiftKeepsTheAspect) {
    // At x 297 the grip is 3 pixels from the edge at 300, so the width is 200 instead of 197. With
    // Shift the width changes by 40 and the height by 10, so both sides take the 40 and become 80.
    const SnapCase cases[] = {
        {"snaps to the edge near it", false, false, {297, 150}, {200, 50}, true},
        {"Alt: free", true, false, {297, 150}, {197, 50}, false},
        {"Shift: the larger change for both sides", true, true, {180, 150}, {80, 80}, false},
        {"far from every edge: as pulled", false, false, {250, 150}, {150, 50}, false},
    };
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(c.what);
        plugin->canvasItems.clear();
        auto& box = add<CanvasDrawBox>();
        box.position = {100, 100};
        // It stands at y 400, far below the pulls, so only its vertical edges can come within
        // reach.
        add<CanvasDrawBox>().position = {300, 400};
        plugin->selectedIndex = 0;
        holdAlt(c.alt);
        // Set for each row, so that Shift from one does not carry into the next.
        ImGui::GetIO().KeyShift = c.shift;
        input(140, 140, false);
        frame();
        input(140, 140, true);
        frame();
        input(c.to.x, c.to.y, true);
        // The button is still down here, because the guide is looked for while the drag is under
        // way.
        const auto calls = frame();
        EXPECT_EQ(box.size, c.size);
        EXPECT_EQ(contains(calls, "SetColor(255, 0, 255, 255)"), c.guide);
        input(c.to.x, c.to.y, false);
        frame();
    }
}

// The turning grip catches on every 15 degrees within 3 of it; Alt turns it freely.
TEST_F(ItemHandles, TheTurnCatchesOnFifteenDegreesUnlessAltIsHeld) {
    auto& tile = add<CanvasDrawRotatedTile>();
    tile.position = {100, 100};
    tile.anchorX = tile.anchorY = 0.5f;
    tile.loaded = true;
    tile.image = image();
    plugin->selectedIndex = 0;
    // East of the pivot (200, 175) and 2 degrees further round: a quarter turn and 2 degrees.
    const POINT nearQuarter{200 + 100, 175 + 3};
    for (const bool alt : {false, true}) {
        SCOPED_TRACE(alt ? "Alt" : "caught");
        // Turned back for each pass, so that the turning grip is again straight above the pivot at
        // (200, 72), 28 pixels over the top edge.
        tile.rotation.Yaw = 0;
        holdAlt(alt);
        input(200, 72, false);
        frame();
        input(200, 72, true);
        frame();
        input(nearQuarter.x, nearQuarter.y, true);
        frame();
        input(nearQuarter.x, nearQuarter.y, false);
        frame();
        // A full turn is 65536 units and a quarter 16384. Left free, the extra 1.7 degrees add
        // about 313 units; the tolerance of 1 allows for Yaw being a whole number.
        if (alt)
            EXPECT_NEAR(tile.rotation.Yaw, 16384 + 65536 * std::atan2(3.0, 100.0) / 6.283185307179586, 1.0);
        else
            EXPECT_EQ(tile.rotation.Yaw, 16384);
    }
}

TEST_F(ItemHandles, AGripPulledFarStaysInTheFieldsRanges) {
    auto& texture = add<CanvasDrawTexture>();
    texture.dimensions = {10.0f, 10.0f};
    texture.loaded = true;
    texture.image = image();
    plugin->selectedIndex = 0;
    input(10, 10, false);
    frame();
    input(10, 10, true);
    frame();
    // On a 10 x 10 picture this pull asks for a scale of 500, far beyond what the field may hold.
    input(5000, 5000, true);
    frame();
    EXPECT_FLOAT_EQ(texture.scale, 10.0f) << "the Scale slider's end";
    input(5000, 5000, false);
    frame();
}
} // namespace
