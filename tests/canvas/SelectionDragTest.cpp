#include <functional>
#include <string>
#include <vector>

#include "Drawlet/canvas/SelectionDrag.h"
#include "PluginFixture.h"

namespace {
class SelectionDrag : public PluginFixture {
  protected:
    CanvasDrawBox* box = nullptr;

    void SetUp() override {
        PluginFixture::SetUp();
        plugin->isWindowOpen = true;
        box = &add<CanvasDrawBox>();
        box->position = {100, 100};
    }

    // One frame with this cursor and button.
    void move(int x, int y, bool down) {
        input(x, y, down);
        frame();
    }

    // One frame with this cursor and button; the box's position afterwards.
    Vector2 step(int x, int y, bool down) {
        move(x, y, down);
        return box->position;
    }
};

TEST_F(SelectionDrag, TheBoxFollowsTheCursorFromTheFrameAfterThePress) {
    EXPECT_EQ(step(110, 110, true), (Vector2{100, 100})) << "the press frame moves nothing";
    EXPECT_EQ(step(115, 113, true), (Vector2{105, 103}));
    EXPECT_EQ(step(120, 118, true), (Vector2{110, 108}));
}

TEST_F(SelectionDrag, LeavingTheBoxStopsItAndComingBackJumpsByTheWholeWay) {
    step(110, 110, true);
    step(115, 113, true);
    EXPECT_EQ(step(400, 400, true), (Vector2{105, 103}));
    EXPECT_EQ(step(130, 130, true), (Vector2{120, 120})) << "moved by (130, 130) - (115, 113)";
}

TEST_F(SelectionDrag, AReleaseElsewhereKeepsTheDragSoTheNextPressJumps) {
    step(110, 110, true);
    step(115, 113, true);
    step(500, 500, false);
    EXPECT_TRUE(boxDragState.dragging);
    EXPECT_EQ(step(120, 120, true), (Vector2{110, 110})) << "moved by (120, 120) - (115, 113) at once";
}

TEST_F(SelectionDrag, AReleaseOverTheBoxEndsTheDrag) {
    step(110, 110, true);
    step(115, 113, true);
    step(120, 120, false);
    EXPECT_FALSE(boxDragState.dragging);
    EXPECT_EQ(step(140, 140, true), (Vector2{105, 103}));
    EXPECT_EQ(step(141, 142, true), (Vector2{106, 105}));
}

// One record per kind: a drag begun on one box goes on with another box of that kind.
TEST_F(SelectionDrag, BoxesShareOneDragRecord) {
    step(110, 110, true);
    step(115, 113, true);
    auto& other = add<CanvasDrawBox>();
    other.position = {300, 300};
    input(310, 310, true);
    frame();
    EXPECT_EQ(other.position, (Vector2{495, 497})) << "moved by (310, 310) - (115, 113)";
    EXPECT_EQ(box->position, (Vector2{105, 103}));
}

TEST_F(SelectionDrag, EveryCornerOfARectAndATriangleMoves) {
    plugin->canvasItems.clear();
    auto& rect = add<CanvasDrawRect>();
    move(20, 20, true);
    move(25, 23, true);
    EXPECT_EQ(rect.start, (Vector2{5, 3}));
    EXPECT_EQ(rect.end, (Vector2{45, 43}));

    plugin->canvasItems.clear();
    auto& triangle = add<CanvasDrawFillTriangle>();
    move(100, 100, false);
    move(100, 100, true);
    move(95, 103, true);
    EXPECT_EQ(triangle.p1, (Vector2{95, 3}));
    EXPECT_EQ(triangle.p2, (Vector2{-5, 178}));
    EXPECT_EQ(triangle.p3, (Vector2{195, 178}));
}

TEST_F(SelectionDrag, AToggledButtonThatIsUpIsNotHeld) {
    // A press and release leaves the toggle bit set; only the held bit counts.
    step(110, 110, true);
    step(110, 110, false);
    EXPECT_FALSE(mouseDown);
    EXPECT_EQ(GetKeyState(VK_LBUTTON) & 1, 1);
    EXPECT_EQ(step(120, 120, false), (Vector2{100, 100}));
}
// Every kind with a position moves it by the cursor's step; the box above stands for them in
// the finer cases.
TEST_F(SelectionDrag, EveryPositionedKindFollowsTheCursor) {
    const auto loaded = [](auto& item) -> Vector2& {
        item.loaded = true;
        return item.position;
    };
    const std::vector<std::pair<const char*, std::function<Vector2&()>>> kinds = {
        {"text", [&]() -> Vector2& { return add<CanvasDrawString>().position; }},
        {"fill box", [&]() -> Vector2& { return add<CanvasDrawFillBox>().position; }},
        {"texture", [&]() -> Vector2& { return loaded(add<CanvasDrawTexture>()); }},
        {"tile", [&]() -> Vector2& { return loaded(add<CanvasDrawTile>()); }},
        {"rotated tile", [&]() -> Vector2& { return loaded(add<CanvasDrawRotatedTile>()); }},
    };
    for (const auto& [name, make] : kinds) {
        SCOPED_TRACE(name);
        plugin->canvasItems.clear();
        Vector2& position = make();
        position = {100, 100};
        move(103, 103, true);
        move(108, 106, true);
        EXPECT_EQ(position, (Vector2{105, 103}));
        move(108, 106, false);
    }
}
} // namespace
