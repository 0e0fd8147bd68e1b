/*
 * Runs plugin frames against a recording canvas and compares the calls they make, in order, with
 * the expected text. Tests add items to the plugin's list, set the pointer or the display where
 * needed, call frame() and then look at the calls, at the items' own fields or at the shared
 * pointerDrag. The first half covers what is drawn, the middle the selection's outline, hit area
 * and dragging, and the end what items keep between frames. State carries over from one frame to
 * the next, so looped cases clear the item list and release the pointer between rows where that
 * matters.
 */
#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Drawlet/FixedText.h"
#include "Drawlet/frame/SelectionDrag.h"
#include "PluginFixture.h"
#include "pluginsdk/ImageWrapper.h"

namespace {
const std::string green = "SetColor(0, 255, 0, 255)";

std::shared_ptr<ImageWrapper> image() {
    return std::make_shared<ImageWrapper>("C:/pictures/a.png");
}

// One item kind with the complete list of calls it must make; an empty list means that the item
// draws nothing at all.
struct DrawingCase {
    const char* name;
    std::function<void()> setup; // adds one item
    std::vector<std::string> calls;
};

// The texts are compared whole, so an extra, missing or reordered call fails. For a text the order
// shows that it is drawn first and measured afterwards, within the same frame.
TEST_F(PluginFixture, EachKindMakesItsDrawingCallsInOrder) {
    const std::vector<DrawingCase> cases = {
        {"text",
         [&] { add<CanvasDrawString>(); },
         {"SetColor(255, 255, 255, 255)", "SetPosition(0, 0)", "DrawString(\"String\", 8, 8, false, false)",
          "GetStringSize(\"String\", 8, 8)"}},
        {"box, colour bytes truncated, opacity's low byte",
         [&] {
             // Components are scaled by 255 and cut, not rounded: 0.5 gives 127.5 and so 127,
             // 0.999 gives 254.745 and so 254. The opacity keeps only its low byte: 300 - 256 =
             // 44.
             auto& box = add<CanvasDrawBox>();
             box.position = {3, 4};
             box.color[0] = 0.5f;
             box.color[1] = 0.999f;
             box.color[2] = 0.0f;
             box.opacity = 300;
         },
         {"SetColor(127, 254, 0, 44)", "SetPosition(3, 4)", "DrawBox(40, 40)"}},
        {"fill box",
         [&] { add<CanvasDrawFillBox>(); },
         {"SetColor(255, 255, 255, 255)", "SetPosition(0, 0)", "FillBox(40, 40)"}},
        {"line, opacity -1 is alpha 255",
         [&] {
             // The low byte of -1 has all bits set, hence alpha 255. A line sets no position, as
             // its two end points travel in the call itself, and its width is passed on as a
             // float.
             auto& line = add<CanvasDrawLine>();
             line.width = 2.5f;
             line.opacity = -1;
         },
         {"SetColor(255, 255, 255, 255)", "DrawLine((0, 0), (40, 40), 2.5)"}},
        {"rect",
         [&] { add<CanvasDrawRect>(); },
         {"SetColor(255, 255, 255, 255)", "DrawRect((0, 0), (40, 40))"}},
        {"fill triangle",
         [&] { add<CanvasDrawFillTriangle>(); },
         {"SetColor(255, 255, 255, 255)", "FillTriangle((100, 0), (0, 175), (200, 175))"}},
        {"texture not loaded", [&] { add<CanvasDrawTexture>().image = image(); }, {}},
        {"texture",
         [&] {
             // Both the image and the loaded flag are set here; the row before sets the image
             // alone and must draw nothing, so having an image is not enough.
             auto& texture = add<CanvasDrawTexture>();
             texture.image = image();
             texture.loaded = true;
             texture.scale = 0.5f;
         },
         {"SetColor(255, 255, 255, 255)", "SetPosition(0, 0)", "DrawTexture(C:/pictures/a.png, 0.5)"}},
        {"tile not loaded", [&] { add<CanvasDrawTile>(); }, {}},
        {"tile: no colour of its own, white tint in 0..1 with alpha 1",
         [&] {
             auto& tile = add<CanvasDrawTile>();
             tile.image = image();
             tile.loaded = true;
         },
         {"SetPosition(0, 0)", "DrawTile(C:/pictures/a.png, 200, 150, 0, 0, 300, 200, (1, 1, 1, 1), 1, 1)"}},
        {"rotated tile: white, then the marker",
         [&] {
             // The marker goes to the anchor's share of the tile's size: 0.25 * 200 = 50 across
             // and 0 down. The tile itself is drawn in plain white, and the marker then needs a
             // SetColor of its own, here with green taken out.
             auto& tile = add<CanvasDrawRotatedTile>();
             tile.image = image();
             tile.loaded = true;
             tile.rotation = {1, 16384, 3};
             tile.anchorX = 0.25f;
             tile.markerColor[1] = 0.0f;
         },
         {"SetColor(255, 255, 255, 255)", "SetPosition(0, 0)",
          "DrawRotatedTile(C:/pictures/a.png, (1, 16384, 3), 200, 150, 0, 0, 300, 200, 0.25, 0)",
          "SetColor(255, 0, 255, 255)", "SetPosition(50, 0)", "FillBox(10, 10)"}},
        {"rotated tile not loaded: the marker on its anchor",
         [&] {
             // The marker does not depend on the image. Its top-left corner lands on the anchor:
             // 100 + 0.5 * 200 = 200 and 100 + 0.5 * 150 = 175.
             auto& tile = add<CanvasDrawRotatedTile>();
             tile.position = {100, 100};
             tile.anchorX = 0.5f;
             tile.anchorY = 0.5f;
         },
         {"SetColor(255, 255, 255, 255)", "SetPosition(200, 175)", "FillBox(10, 10)"}},
        {"rotated tile without marker", [&] { add<CanvasDrawRotatedTile>().drawMarker = false; }, {}},
    };
    for (const auto& drawing : cases) {
        SCOPED_TRACE(drawing.name);
        // Without this the items of earlier rows would still be drawn, and their calls would come
        // ahead of the ones this row expects.
        plugin->canvasItems.clear();
        drawing.setup();
        EXPECT_EQ(frame(), drawing.calls);
    }
}

TEST_F(PluginFixture, ItemsAreDrawnInListOrderAndOnlyInTheirPlace) {
    add<CanvasDrawBox>().position = {1, 1};
    add<CanvasDrawBox>().position = {2, 2};
    add<CanvasDrawBox>().position = {3, 3};
    // The first item's SetColor comes before its SetPosition, so it is not among the calls
    // compared here; the later items show the full group of three.
    EXPECT_EQ(callsAfter(frame(), "SetPosition(1, 1)"),
              (std::vector<std::string>{
                  "DrawBox(40, 40)", "SetColor(255, 255, 255, 255)", "SetPosition(2, 2)", "DrawBox(40, 40)",
                  "SetColor(255, 255, 255, 255)", "SetPosition(3, 3)", "DrawBox(40, 40)"}));

    // An item is drawn only where its layer agrees with its index. The middle box now claims layer
    // 2 while standing at index 1, so it is skipped, and the box that really stands at index 2 is
    // still drawn.
    plugin->canvasItems[1]->layer = 2; // out of its place
    const auto& calls = frame();
    EXPECT_FALSE(contains(calls, "SetPosition(2, 2)"));
    EXPECT_TRUE(contains(calls, "SetPosition(3, 3)"));
}

TEST_F(PluginFixture, AnEmptyListDrawsNothing) {
    EXPECT_TRUE(frame().empty());
}

TEST_F(PluginFixture, TextFromAConsoleVariableIsReadEveryFrame) {
    auto& text = add<CanvasDrawString>();
    text.loadCvar = true;
    text.xScale = 1.0f;
    text.yScale = 2.0f;
    writeFixedText(text.text, "drawlet_test_value");

    // The look-up is repeated each frame, so a log line for a missing variable would be written
    // again and again for as long as the name stays unknown.
    const std::size_t logBefore = runtime.logLines().size();
    EXPECT_TRUE(contains(frame(), "DrawString(\"N/A\", 1, 2, false, false)"));
    EXPECT_EQ(runtime.logLines().size(), logBefore) << "a missing variable logs nothing";

    const auto variable = runtime.registerVariable({"drawlet_test_value", "first", "", "first"});
    EXPECT_TRUE(contains(frame(), "DrawString(\"first\", 1, 2, false, false)"));
    EXPECT_EQ(text.displayText, "first");
    // The recording canvas measures 7 by 13 per character, times the scales. "first" has 5
    // characters, giving 35 x 26; measuring the variable's name instead would give 18 * 7 = 126
    // across.
    EXPECT_EQ(text.textSize, (Vector2F{5 * 7.0f, 2 * 13.0f})) << "measured from the shown text";

    // The value is changed behind the plugin's back, with no call that announces it, so the text
    // can only follow by reading the variable again.
    variable->value = "second";
    EXPECT_TRUE(contains(frame(), "DrawString(\"second\", 1, 2, false, false)"));

    // Once unbound, the same field counts as literal text again, so the name itself is shown and
    // not the last value read.
    text.loadCvar = false;
    EXPECT_TRUE(contains(frame(), "DrawString(\"drawlet_test_value\", 1, 2, false, false)"));
}

// Texts share a frame's look-ups by name: many names, repeats and a missing one must each still
// show their own variable, and a value changed between frames shows on the next.
TEST_F(PluginFixture, ManyTextsBoundToVariablesEachShowTheirOwnCurrentValue) {
    std::vector<std::shared_ptr<ConsoleVariable>> variables;
    // Pointers to the items, in the order they were added. They survive the list's growth because
    // the list holds its items through pointers and not by value.
    std::vector<CanvasDrawString*> texts;
    const auto bind = [&](const std::string& name) {
        auto& text = add<CanvasDrawString>();
        text.loadCvar = true;
        writeFixedText(text.text, name);
        texts.push_back(&text);
    };
    // Twelve names, then two repeats and an unknown one, make 15 texts. The repeats are apart from
    // their first use, so an answer kept for the latest name only, or put under the wrong name,
    // would show.
    for (int i = 0; i < 12; ++i) {
        const std::string name = "drawlet_memo_" + std::to_string(i);
        const std::string value = "v" + std::to_string(i);
        variables.push_back(runtime.registerVariable({name, value, "", value}));
        bind(name);
    }
    bind("drawlet_memo_3");
    bind("drawlet_memo_missing");
    bind("drawlet_memo_11");

    // Runs one frame and then reads what each text shows, since displayText is only brought up to
    // date by drawing.
    const auto shown = [&] {
        frame();
        std::vector<std::string> out;
        for (const auto* text : texts)
            out.push_back(text->displayText);
        return out;
    };
    EXPECT_EQ(shown(), (std::vector<std::string>{"v0", "v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8", "v9",
                                                 "v10", "v11", "v3", "N/A", "v11"}));
    // Each of these variables feeds two texts: number 3 the texts at 3 and 12, number 11 those at
    // 11 and 14. Both of a pair must change together, and the unknown name between them must stay
    // "N/A".
    variables[3]->value = "three";
    variables[11]->value = "eleven";
    EXPECT_EQ(shown(), (std::vector<std::string>{"v0", "v1", "v2", "three", "v4", "v5", "v6", "v7", "v8",
                                                 "v9", "v10", "eleven", "three", "N/A", "eleven"}));
}

struct CarCase {
    GameMode mode;
    bool car;
    bool written;
};

TEST_F(PluginFixture, TheCarPositionIsPublishedOnlyInFreeplayOrCustomTrainingWithACar) {
    const CarCase cases[] = {
        {GameMode::Freeplay, true, true},
        {GameMode::CustomTraining, true, true},
        {GameMode::None, true, false},
        {GameMode::Freeplay, false, false},
        {GameMode::CustomTraining, false, false},
    };
    for (const auto& game : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(game.mode) << ", car " << game.car);
        // Put back to "0" before each row, since otherwise the values written by the first row
        // would still be there and rows that must write nothing could not be told apart.
        for (const char* name : {"drawlet_carposx", "drawlet_carposy", "drawlet_carposz"})
            runtime.findVariable(name)->value = "0";
        runtime.gameMode = game.mode;
        // Cleared first, so that a row without a car does not inherit the position set by the row
        // before.
        runtime.localCar.reset();
        if (game.car) runtime.localCar = Vector{1.5f, -2.25f, 3.0f};
        frame();
        // The three numbers are exact in binary, which keeps the expected text free of rounding,
        // and a whole number is written without a decimal point: 3.0 gives "3".
        EXPECT_EQ(runtime.findVariable("drawlet_carposx")->value, game.written ? "1.5" : "0");
        EXPECT_EQ(runtime.findVariable("drawlet_carposy")->value, game.written ? "-2.25" : "0");
        EXPECT_EQ(runtime.findVariable("drawlet_carposz")->value, game.written ? "3" : "0");
    }
}

// The outline and the hit area are checked apart because they can differ: a triangle is outlined
// by its bounds but hit only within its sides, and a turned tile keeps the outline of the unturned
// one.
struct OutlineCase {
    const char* name;
    std::function<void()> setup;      // adds the one selected item
    std::vector<std::string> outline; // the calls after the green SetColor
    std::vector<POINT> inside;
    std::vector<POINT> outside;
};

// Selected with the window open; the hit area is probed with a press at each point.
TEST_F(PluginFixture, EachKindHasItsOutlineAndHitArea) {
    plugin->isWindowOpen = true;
    const std::vector<OutlineCase> cases = {
        {"box",
         [&] {
             // The outline stands 2 pixels off on each side: 100 - 2 = 98 and 40 + 2 * 2 = 44. The
             // hit area is the box itself with both edges counted, so 100 and 140 hit while 99 and
             // 141 miss.
             add<CanvasDrawBox>().position = {100, 100};
         },
         {"SetPosition(98, 98)", "DrawBox(44, 44)"},
         {{100, 100}, {140, 140}, {120, 100}},
         {{99, 120}, {141, 120}, {120, 99}, {120, 141}}},
        {"fill box",
         [&] {
             add<CanvasDrawFillBox>().position = {100, 100};
         },
         {"SetPosition(98, 98)", "DrawBox(44, 44)"},
         {{100, 100}, {140, 140}},
         {{99, 120}, {141, 120}}},
        {"text: measured size, float far edges",
         [&] {
             // Two characters at 1.5 measure 2 * 7 * 1.5 = 21 by 13 * 1.5 = 19.5. The far edges
             // are 31 and 39.5, so a press at y 39 hits and one at 40 misses; cutting the size to
             // whole pixels first would not change these points, but the bounds stay fractional.
             auto& text = add<CanvasDrawString>();
             writeFixedText(text.text, "Hi");
             text.position = {10, 20};
             text.xScale = 1.5f;
             text.yScale = 1.5f; // 21 x 19.5
         },
         {"SetPosition(9, 19)", "DrawBox(22, 20)"},
         {{10, 20}, {31, 39}},
         {{9, 30}, {32, 30}, {20, 40}}},
        {"rect",
         [&] {
             // The corners are given in reverse on purpose: the bounds come from the smaller and
             // larger coordinate of each axis, not from start and end as such. Unlike a box, a
             // rect is outlined without a margin.
             auto& rect = add<CanvasDrawRect>();
             rect.start = {50, 60};
             rect.end = {10, 20};
         },
         {"SetPosition(10, 20)", "DrawBox(40, 40)"},
         {{10, 20}, {50, 60}},
         {{9, 40}, {51, 40}, {30, 61}}},
        {"rect right of 1920: the bounds start at 1920",
         [&] {
             // The search for the left edge begins with the canvas width, so it yields min(1920,
             // 2000, 2100) = 1920 and a width of 2100 - 1920 = 180. A press at 1920 therefore
             // hits, although the rect's own corner is at 2000.
             auto& rect = add<CanvasDrawRect>();
             rect.start = {2000, 10};
             rect.end = {2100, 30};
         },
         {"SetPosition(1920, 10)", "DrawBox(180, 20)"},
         {{1920, 10}, {2100, 30}},
         {{1919, 20}, {2101, 20}}},
        {"fill triangle: bounds outline, triangle hit area",
         [&] { add<CanvasDrawFillTriangle>(); },
         {"SetPosition(0, 0)", "DrawBox(200, 175)"},
         {{100, 100}, {100, 174}, {100, 175}}, // (100, 175) lies on an edge: a zero cross product is side 0
         {{10, 10}, {190, 10}, {100, 176}}},
        {"texture: scaled dimensions, float far edges",
         [&] {
             // The hit test keeps the fraction while the outline drops it: the right edge is 50 +
             // 16.5 = 66.5, so 66 hits and 67 misses, but the drawn width is 16.
             auto& texture = add<CanvasDrawTexture>();
             texture.loaded = true;
             texture.position = {50, 50};
             texture.dimensions = {11.0f, 10.0f};
             texture.scale = 1.5f; // 16.5 x 15
         },
         {"SetPosition(50, 50)", "DrawBox(16, 15)"},
         {{50, 50}, {66, 65}},
         {{67, 50}, {50, 66}}},
        {"tile",
         [&] {
             // The margin shows only at the top and left: 98 + 202 = 300 and 98 + 152 = 250 are
             // the tile's own far edges.
             auto& tile = add<CanvasDrawTile>();
             tile.loaded = true;
             tile.position = {100, 100};
         },
         {"SetPosition(98, 98)", "DrawBox(202, 152)"},
         {{100, 100}, {300, 250}},
         {{301, 100}, {100, 251}}},
        // A quarter turn about its top-left corner lays the 200 x 150 image over x -50 to 100, y 100 to 300.
        {"rotated tile: the tile's outline, hit where the turned image shows",
         [&] {
             // A yaw of 16384 is a quarter of the 65536 units in a turn. The point (300, 250) lies
             // in the outline but not on the turned image, so it must miss, while (-50, 300) lies
             // well outside the outline and must hit.
             auto& tile = add<CanvasDrawRotatedTile>();
             tile.loaded = true;
             tile.position = {100, 100};
             tile.rotation.Yaw = 16384;
             tile.drawMarker = false;
         },
         {"SetPosition(98, 98)", "DrawBox(202, 152)"},
         {{100, 100}, {-50, 300}, {25, 200}},
         {{300, 250}, {101, 200}, {25, 301}}},
    };
    for (const auto& kind : cases) {
        SCOPED_TRACE(kind.name);
        plugin->canvasItems.clear();
        kind.setup();
        // Parks the released pointer away from the items, so that the outline is taken with no
        // drag under way that could move or resize the new item.
        input(-50, -50, false);
        EXPECT_EQ(withoutGrips(callsAfter(frame(), green)), kind.outline);
        // Goes through both point lists with one body; the flag beside each list says whether a
        // press there has to pick up the item.
        for (const auto& [points, inside] : {std::pair{kind.inside, true}, std::pair{kind.outside, false}}) {
            for (const POINT& point : points) {
                SCOPED_TRACE(testing::Message() << "cursor (" << point.x << ", " << point.y << ")");
                // A press is seen by the frame that follows it. The release further down needs a
                // frame of its own as well, or the next point would count as the same press moving
                // on and not as a new one.
                input(point.x, point.y, true);
                frame();
                // Just outside, a press may take a grip on the edge, but never the item's body.
                EXPECT_EQ(pointerDrag.item != nullptr && (inside || !pointerDrag.byHandle), inside);
                input(point.x, point.y, false);
                frame();
            }
        }
    }
}

TEST_F(PluginFixture, AnImageThatHasNotLoadedIsNeitherOutlinedNorDragged) {
    plugin->isWindowOpen = true;
    add<CanvasDrawTexture>();
    // The press falls where the texture would be once loaded, so only the missing image can keep
    // it from being picked up.
    input(5, 5, true);
    EXPECT_TRUE(frame().empty());
    EXPECT_EQ(pointerDrag.item, nullptr);

    plugin->canvasItems.clear();
    auto& tile = add<CanvasDrawRotatedTile>();
    // The button is still down. The marker is drawn even with nothing loaded, yet it must not make
    // the tile selectable: there is no outline and no drag.
    EXPECT_EQ(frame(), (std::vector<std::string>{"SetColor(255, 255, 255, 255)", "SetPosition(0, 0)",
                                                 "FillBox(10, 10)"}));
    EXPECT_EQ(pointerDrag.item, nullptr);

    tile.loaded = true;
    tile.image = image();
    // One frame serves both checks below, and the first of them has to hold before the calls after
    // the outline mean anything.
    const auto& calls = frame();
    ASSERT_TRUE(contains(calls, green));
    EXPECT_EQ(
        withoutGrips(callsAfter(calls, "DrawBox(202, 152)")),
        (std::vector<std::string>{"SetColor(255, 255, 255, 255)", "SetPosition(0, 0)", "FillBox(10, 10)"}))
        << "the marker comes after the outline";
}

// Either flag makes the editor visible. With the single item added, index 0 selects it, -1 selects
// nothing and 1 points past the end of the list; the last two must behave alike.
struct VisibilityCase {
    bool windowOpen;
    bool editWhileClosed;
    std::int32_t selectedIndex;
    bool selected;
};

TEST_F(PluginFixture, TheSelectionIsOutlinedAndDraggedOnlyWhileTheEditorIsVisible) {
    const VisibilityCase cases[] = {
        {true, false, 0, true},   {false, true, 0, true},   {true, true, 0, true},
        {false, false, 0, false}, {true, false, -1, false}, {true, false, 1, false},
    };
    holdAlt(true); // without snapping, which would hold the box at the canvas's corner
    for (const auto& visibility : cases) {
        SCOPED_TRACE(testing::Message()
                     << "open " << visibility.windowOpen << ", edit while closed "
                     << visibility.editWhileClosed << ", selected " << visibility.selectedIndex);
        plugin->canvasItems.clear();
        auto& box = add<CanvasDrawBox>();
        plugin->isWindowOpen = visibility.windowOpen;
        plugin->editWhileClosed = visibility.editWhileClosed;
        plugin->selectedIndex = visibility.selectedIndex;
        // The drag state lives outside the plugin's item list, so clearing the list does not reset
        // it and a row could otherwise start in the middle of an earlier drag.
        pointerDrag = {};

        // The press lands well inside the 40 x 40 box, away from its edges. The next frame moves
        // the held pointer from (10, 10) to (15, 13), and the box follows by the difference, (5,
        // 3).
        input(10, 10, true);
        EXPECT_EQ(contains(frame(), green), visibility.selected);
        input(15, 13, true);
        frame();
        EXPECT_EQ(box.position, visibility.selected ? (Vector2{5, 3}) : (Vector2{0, 0}));
        input(15, 13, false);
        frame();
    }
}

TEST_F(PluginFixture, ASelectedLineIsNeitherOutlinedNorDragged) {
    plugin->isWindowOpen = true;
    auto& line = add<CanvasDrawLine>();
    // The button stays down throughout. The first point lies right on the line from (0, 0) to (40,
    // 40), so a hit test for lines would pick it up there and the later points would drag it.
    for (const POINT cursor : {POINT{20, 20}, POINT{25, 23}, POINT{30, 30}}) {
        input(cursor.x, cursor.y, true);
        EXPECT_FALSE(contains(frame(), green));
    }
    EXPECT_EQ(line.start, (Vector2{0, 0}));
    EXPECT_EQ(line.end, (Vector2{40, 40}));
}

// Keeps the exact positions and box sizes, whatever their magnitude, up to the selection's grips.
struct ExactCanvas : RecordingCanvas {
    std::vector<Vector2> positions;
    std::vector<Vector2> boxes;
    bool grips = false;
    void colorSet(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) override {
        // Stays set once this colour has been seen, so positions after it are left out until the
        // whole object is reset. Boxes are kept regardless of the flag.
        grips = grips || (r == 20 && g == 20 && b == 20 && a == 255);
    }
    void positionSet(Vector2 position) override {
        if (!grips) positions.push_back(position);
    }
    void DrawBox(Vector2 size) override { boxes.push_back(size); }
};

// Typed-in or dragged values far outside the screen wrap around as 32-bit integers and
// floats beyond the integer range stop at its ends; nothing in between is undefined.
TEST_F(PluginFixture, FarOffValuesWrapInsteadOfOverflowing) {
    plugin->isWindowOpen = true;
    auto& box = add<CanvasDrawBox>();
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating it would not give an int constant.
    box.position = {2147483647, -2147483647 - 1};
    box.size = {2147483647, 40};
    ExactCanvas exact;
    input(-2, 20, true); // outside: the far edge wrapped round to -2, left of the near one
    plugin->drawCanvas(CanvasWrapper(&exact));
    ASSERT_EQ(exact.positions.size(), 2u);
    // Position 0 is the box's own and position 1 the outline's, each coordinate 2 less:
    // 2147483645, and -2147483648 - 2 wrapping to 2147483646. The outline's width, 2147483647 + 4,
    // wraps to -2147483645.
    EXPECT_EQ(exact.positions[1], (Vector2{2147483645, 2147483646}));
    EXPECT_EQ(exact.boxes, (std::vector<Vector2>{{2147483647, 40}, {-2147483645, 44}}));

    plugin->canvasItems.clear();
    auto& tile = add<CanvasDrawRotatedTile>();
    tile.loaded = true;
    // Here the margin is added before the conversion to int: 1e30 + 2 stops at 2147483647.
    // Converting first and adding 2 afterwards would wrap to a negative width.
    tile.xl = 1e30f;
    tile.yl = -1e30f;
    tile.anchorX = 1.0f;
    // Besides emptying both lists this clears the grips flag; left set by the frame before, it
    // would keep the tile's positions from being recorded.
    exact = {};
    plugin->drawCanvas(CanvasWrapper(&exact));
    EXPECT_EQ(exact.boxes, (std::vector<Vector2>{{2147483647, -2147483647 - 1}}));
    // The anchor at 1.0 puts the marker at 0 + 1.0 * 1e30, which stops at the largest int, while
    // the vertical anchor of 0 leaves y at 0 despite the huge height.
    EXPECT_EQ(exact.positions.back(), (Vector2{2147483647, 0})) << "the marker";
}
struct BoundsCase {
    Vector2 canvasSize;
    std::function<void()> setup;      // adds the one selected item
    std::vector<std::string> outline; // the calls after the green SetColor
    POINT pressedInside;              // starts a drag
};

// Bounds searches start from the far corner of the canvas being drawn on, not from 1920 x 1080.
TEST_F(PluginFixture, OutlinesAndHitBoundsSpanTheCanvasSize) {
    plugin->isWindowOpen = true;
    // Builds a setup function for the given corners. The inner lambda copies them because it runs
    // later, when the parameters of this call are gone.
    const auto rect = [&](Vector2 start, Vector2 end) {
        return [=] {
            auto& item = add<CanvasDrawRect>();
            item.start = start;
            item.end = end;
        };
    };
    const auto triangle = [&] {
        auto& item = add<CanvasDrawFillTriangle>();
        item.p1 = {2100, 1200};
        item.p2 = {2000, 1400};
        item.p3 = {2200, 1400};
    };
    // The same shapes on two canvas sizes. On 1920 the rect's left edge becomes min(1920, 2010,
    // 2050) = 1920 and its width 130; on 2560 it is 2010 and 40. The triangle on 1920 x 1080
    // likewise gives 2200 - 1920 = 280 by 1400 - 1080 = 320.
    const std::vector<BoundsCase> cases = {
        {{1920, 1080}, rect({2010, 0}, {2050, 40}), {"SetPosition(1920, 0)", "DrawBox(130, 40)"}, {1950, 20}},
        {{2560, 1440}, rect({2010, 0}, {2050, 40}), {"SetPosition(2010, 0)", "DrawBox(40, 40)"}, {2030, 20}},
        {{2560, 1440},
         rect({2600, 1500}, {2700, 1600}),
         {"SetPosition(2560, 1440)", "DrawBox(140, 160)"},
         {2560, 1440}},
        {{1920, 1080}, triangle, {"SetPosition(1920, 1080)", "DrawBox(280, 320)"}, {2100, 1300}},
        {{2560, 1440}, triangle, {"SetPosition(2000, 1200)", "DrawBox(200, 200)"}, {2100, 1300}},
    };
    for (const BoundsCase& bounds : cases) {
        SCOPED_TRACE(testing::Message() << bounds.canvasSize.x << " x " << bounds.canvasSize.y << ", "
                                        << bounds.outline.front());
        plugin->canvasItems.clear();
        bounds.setup();
        // Has to come before the frame, as the bounds are worked out from the size of the canvas
        // that frame draws on.
        showDisplay(bounds.canvasSize);
        input(-50, -50, false);
        EXPECT_EQ(withoutGrips(callsAfter(frame(), green)), bounds.outline);
        input(bounds.pressedInside.x, bounds.pressedInside.y, true);
        frame();
        EXPECT_NE(pointerDrag.item, nullptr);
        // Ends the drag before the next row replaces the item; a drag left over would also satisfy
        // the check above without a new hit.
        input(-50, -50, false);
        frame();
    }
}

// Holds the components in the item's own form, 0 to 1, and the full call expected for them. The
// alpha in that call stays 1 in each row.
struct TintCase {
    float color[3];
    const char* tile; // the DrawTile call
};

// The colour edit's 0..1 values reach the canvas as they are, so any colour tints the tile.
TEST_F(PluginFixture, ATilesColourIsItsTint) {
    const TintCase cases[] = {
        {{1.0f, 1.0f, 1.0f}, "DrawTile(C:/pictures/a.png, 200, 150, 0, 0, 300, 200, (1, 1, 1, 1), 1, 1)"},
        {{0.53f, 0.08f, 0.08f},
         "DrawTile(C:/pictures/a.png, 200, 150, 0, 0, 300, 200, (0.53, 0.08, 0.08, 1), 1, 1)"},
        {{0.0f, 0.5f, 1.0f}, "DrawTile(C:/pictures/a.png, 200, 150, 0, 0, 300, 200, (0, 0.5, 1, 1), 1, 1)"},
    };
    for (const TintCase& tint : cases) {
        SCOPED_TRACE(tint.tile);
        plugin->canvasItems.clear();
        auto& tile = add<CanvasDrawTile>();
        tile.image = image();
        tile.loaded = true;
        std::copy(std::begin(tint.color), std::end(tint.color), tile.color);
        EXPECT_TRUE(contains(frame(), tint.tile));
    }
}
} // namespace

// The text's measure is kept from frame to frame and taken again only when what it is measured
// from changes: the shown text (typed or from a console variable) or either scale.
TEST_F(PluginFixture, TheTextIsMeasuredAgainOnlyWhenItsTextOrScaleChanges) {
    auto& text = add<CanvasDrawString>();
    text.xScale = 1.0f;
    text.yScale = 1.0f;
    const auto variable = runtime.registerVariable({"drawlet_test_value", "12", "", "12"});
    // Counts the measuring calls of a single frame; rfind with position 0 matches only at the
    // start of the text, so it acts as a prefix test.
    const auto measured = [](const std::vector<std::string>& calls) {
        return std::count_if(calls.begin(), calls.end(),
                             [](const std::string& call) { return call.rfind("GetStringSize(", 0) == 0; });
    };
    EXPECT_EQ(measured(frame()), 1);
    EXPECT_EQ(measured(frame()), 0) << "nothing changed";
    // The size is still there after a frame that measured nothing, so it comes from the earlier
    // frame.
    EXPECT_EQ(text.textSize, (Vector2F{6 * 7.0f, 13.0f}));

    struct Change {
        const char* name;
        std::function<void()> apply;
        Vector2F size;
    };
    // The rows build on each other: from the x scale on, a character is 2 * 7 = 14 wide, and from
    // the y scale on the height is 3 * 13 = 39. The last row changes the characters but not their
    // number; it still needs a measure, because equal length means equal width only in a
    // fixed-width font.
    const Change changes[] = {
        {"text", [&] { writeFixedText(text.text, "Str"); }, {3 * 7.0f, 13.0f}},
        {"x scale", [&] { text.xScale = 2.0f; }, {3 * 14.0f, 13.0f}},
        {"y scale", [&] { text.yScale = 3.0f; }, {3 * 14.0f, 39.0f}},
        {"bound to a variable",
         [&] {
             text.loadCvar = true;
             writeFixedText(text.text, "drawlet_test_value");
         },
         {2 * 14.0f, 39.0f}},
        {"the variable's value", [&] { variable->value = "12345"; }, {5 * 14.0f, 39.0f}},
        {"the variable's value, same length", [&] { variable->value = "54321"; }, {5 * 14.0f, 39.0f}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply();
        // The frame after the change measures once and the one after that not at all, which rules
        // out both a stale size and measuring without need.
        EXPECT_EQ(measured(frame()), 1);
        EXPECT_EQ(text.textSize, change.size);
        EXPECT_EQ(measured(frame()), 0) << "measured once per change";
        EXPECT_EQ(text.textSize, change.size);
    }
}

// A text keeps the bytes of its field while they stay the same; every edit of the field shows
// on the next frame: in its first 16 bytes or beyond them, across its NUL, after it, from a
// short text to a long one and back, and on texts bound to a variable.
TEST_F(PluginFixture, AnEditedTextShowsOnTheNextFrame) {
    auto& text = add<CanvasDrawString>();
    auto& bound = add<CanvasDrawString>();
    auto& sameName = add<CanvasDrawString>();
    bound.loadCvar = sameName.loadCvar = true;
    writeFixedText(bound.text, "drawlet_value_a");
    writeFixedText(sameName.text, "drawlet_value_a");
    // The name has 15 characters, so its NUL is byte 15 and the first 16 bytes equal those of the
    // other text. The difference at byte 17 must not matter to the look-up.
    sameName.text[17] = 'x'; // the same name, other bytes after its NUL
    runtime.registerVariable({"drawlet_value_a", "A", "", "A"});
    runtime.registerVariable({"drawlet_value_b", "B", "", "B"});
    runtime.registerVariable({"drawlet_long_variable_name", "L", "", "L"});

    struct Edit {
        const char* name;
        std::function<void()> apply;
        std::vector<std::string> shown; // the three texts' displayText
    };
    // Applied in sequence on the same three texts, so each row starts from the bytes the last one
    // left. The 'z' at byte 10 stays hidden even when the NUL at 7 becomes '!', because byte 8
    // then ends the text: "Score 2!".
    const Edit edits[] = {
        {"first frame", [] {}, {"String", "A", "A"}},
        {"a short text", [&] { writeFixedText(text.text, "Score 1"); }, {"Score 1", "A", "A"}},
        {"its last character", [&] { text.text[6] = '2'; }, {"Score 2", "A", "A"}},
        {"a byte after the NUL", [&] { text.text[10] = 'z'; }, {"Score 2", "A", "A"}},
        {"the NUL overwritten", [&] { text.text[7] = '!'; }, {"Score 2!", "A", "A"}},
        {"a long text",
         [&] { writeFixedText(text.text, "a text longer than sixteen bytes"); },
         {"a text longer than sixteen bytes", "A", "A"}},
        {"past its 16th byte", [&] { text.text[30] = 'X'; }, {"a text longer than sixteen bytXs", "A", "A"}},
        {"short again", [&] { writeFixedText(text.text, "a text"); }, {"a text", "A", "A"}},
        {"its text bound as a name", [&] { text.loadCvar = true; }, {"N/A", "A", "A"}},
        {"its text again", [&] { text.loadCvar = false; }, {"a text", "A", "A"}},
        {"bound to another name",
         [&] { writeFixedText(bound.text, "drawlet_value_b"); },
         {"a text", "B", "A"}},
        {"bound to a long name",
         [&] { writeFixedText(sameName.text, "drawlet_long_variable_name"); },
         {"a text", "B", "L"}},
        {"bound to no variable",
         [&] { writeFixedText(bound.text, "drawlet_value_c"); },
         {"a text", "N/A", "L"}},
        {"no longer bound", [&] { bound.loadCvar = false; }, {"a text", "drawlet_value_c", "L"}},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        edit.apply();
        // The first frame has to notice the edit; the second finds the bytes unchanged and must
        // show the same from what was kept.
        for (int repeat = 0; repeat < 2; ++repeat) {
            frame();
            EXPECT_EQ((std::vector<std::string>{text.displayText, bound.displayText, sameName.displayText}),
                      edit.shown);
        }
    }
}

// An item keeps its colour's bytes between frames; every change of a component or of the
// opacity shows on the next frame, including a change back to a colour it had before.
TEST_F(PluginFixture, AColourChangeShowsOnTheNextFrame) {
    auto& box = add<CanvasDrawBox>();
    auto& tile = add<CanvasDrawRotatedTile>(); // its marker's colour is kept the same way
    tile.drawMarker = true;
    // Picks out the colour calls. The box gives the first and the tile's marker the second; the
    // tile is not loaded, so it adds no white SetColor of its own.
    const auto colours = [](const std::vector<std::string>& calls) {
        std::vector<std::string> set;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(set),
                     [](const std::string& call) { return call.rfind("SetColor(", 0) == 0; });
        return set;
    };
    EXPECT_EQ(colours(frame()),
              (std::vector<std::string>{"SetColor(255, 255, 255, 255)", "SetColor(255, 255, 255, 255)"}));

    struct Change {
        const char* name;
        std::function<void()> apply;
        std::vector<std::string> colours;
    };
    // Each row changes one item and lists both colours, so it also shows that the other item's
    // colour was left alone. Changes add up: after "red" the box keeps 127 until it goes back to
    // white.
    const Change changes[] = {
        {"red",
         [&] { box.color[0] = 0.5f; },
         {"SetColor(127, 255, 255, 255)", "SetColor(255, 255, 255, 255)"}},
        {"green",
         [&] { box.color[1] = 0.0f; },
         {"SetColor(127, 0, 255, 255)", "SetColor(255, 255, 255, 255)"}},
        {"blue", [&] { box.color[2] = 0.2f; }, {"SetColor(127, 0, 51, 255)", "SetColor(255, 255, 255, 255)"}},
        {"opacity", [&] { box.opacity = 10; }, {"SetColor(127, 0, 51, 10)", "SetColor(255, 255, 255, 255)"}},
        {"back to white",
         [&] {
             std::fill(std::begin(box.color), std::end(box.color), 1.0f);
             box.opacity = 255;
         },
         {"SetColor(255, 255, 255, 255)", "SetColor(255, 255, 255, 255)"}},
        {"negative zero, as zero",
         [&] { box.color[0] = -0.0f; },
         {"SetColor(0, 255, 255, 255)", "SetColor(255, 255, 255, 255)"}},
        {"the marker's colour",
         [&] { tile.markerColor[2] = 0.0f; },
         {"SetColor(0, 255, 255, 255)", "SetColor(255, 255, 0, 255)"}},
        {"the marker's opacity",
         [&] { tile.markerOpacity = 0; },
         {"SetColor(0, 255, 255, 255)", "SetColor(255, 255, 0, 0)"}},
        {"black and clear, what nothing drawn yet matches",
         [&] {
             std::fill(std::begin(box.color), std::end(box.color), 0.0f);
             box.opacity = 0;
         },
         {"SetColor(0, 0, 0, 0)", "SetColor(255, 255, 0, 0)"}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply();
        EXPECT_EQ(colours(frame()), change.colours);
        EXPECT_EQ(colours(frame()), change.colours) << "kept while nothing changes";
    }

    // A fresh item that is black and clear from the start draws black and clear.
    plugin->canvasItems.clear();
    // The row above reached this colour by a change; here it is the first colour the item has, so
    // a kept value that starts out as zeros must not lead to the SetColor being left out.
    auto& fresh = add<CanvasDrawFillBox>();
    std::fill(std::begin(fresh.color), std::end(fresh.color), 0.0f);
    fresh.opacity = 0;
    EXPECT_EQ(colours(frame()), (std::vector<std::string>{"SetColor(0, 0, 0, 0)"}));
}
