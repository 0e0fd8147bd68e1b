#include <memory>

#include "Drawlet/editing/Editing.h"
#include "Drawlet/frame/SelectionDrag.h"
#include "PluginFixture.h"
#include "support/UiDriver.h"

namespace {
// The overlay frame inside real Dear ImGui frames, as the host runs it, so the pointer shape the
// plugin asks for is the one the host reads after the frame.
class PointerShape : public PluginFixture {
  protected:
    std::unique_ptr<UiDriver> ui;

    void SetUp() override {
        PluginFixture::SetUp();
        ui = std::make_unique<UiDriver>([this] { plugin->drawCanvas(CanvasWrapper(&canvas)); });
        plugin->isWindowOpen = true;
    }
    void TearDown() override {
        ui.reset();
        PluginFixture::TearDown();
    }

    ImGuiMouseCursor shapeAt(int x, int y, bool down = false) {
        input(x, y, down);
        ImGui::GetIO().MousePos = ImVec2(float(x), float(y));
        canvas.clear();
        ui->runFrame();
        return ImGui::GetMouseCursor();
    }

    std::shared_ptr<ImageWrapper> image() { return std::make_shared<ImageWrapper>("C:/pictures/a.png"); }
};

struct Place {
    const char* what;
    POINT at;
    ImGuiMouseCursor shape;
};

TEST_F(PointerShape, EachPlaceSaysWhatAPressThereWouldDo) {
    add<CanvasDrawBox>().position = {100, 100}; // selected
    add<CanvasDrawBox>().position = {300, 300};
    auto& locked = add<CanvasDrawBox>();
    locked.position = {500, 100};
    locked.locked = true;
    plugin->selectedIndex = 0;
    const Place places[] = {
        {"bottom-right grip", {140, 140}, ImGuiMouseCursor_ResizeNWSE},
        {"top-left grip", {100, 100}, ImGuiMouseCursor_ResizeNWSE},
        {"top-right grip", {140, 100}, ImGuiMouseCursor_ResizeNESW},
        {"top edge grip", {120, 100}, ImGuiMouseCursor_ResizeNS},
        {"right edge grip", {140, 120}, ImGuiMouseCursor_ResizeEW},
        {"the selected item: a press drags it", {120, 120}, ImGuiMouseCursor_ResizeAll},
        {"another item: a press selects it", {320, 320}, ImGuiMouseCursor_Hand},
        {"a locked item", {520, 120}, ImGuiMouseCursor_NotAllowed},
        {"empty canvas", {800, 600}, ImGuiMouseCursor_Arrow},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.what);
        EXPECT_EQ(shapeAt(place.at.x, place.at.y), place.shape);
    }

    plugin->canvasItems[0]->locked = true;
    EXPECT_EQ(shapeAt(120, 120), ImGuiMouseCursor_NotAllowed) << "the selected item, locked";
    EXPECT_EQ(shapeAt(140, 140), ImGuiMouseCursor_NotAllowed) << "a locked item offers no grips";

    plugin->isWindowOpen = false;
    EXPECT_EQ(shapeAt(121, 121), ImGuiMouseCursor_Arrow) << "the editor closed: the canvas is the game's";
}

// A selection rectangle's press, its drawing and its release pick nothing under the pointer: the
// pointer stays plain over the items it crosses, and says again what a press would do once it is let go.
TEST_F(PointerShape, ARectangleBeingDrawnKeepsThePlainPointer) {
    add<CanvasDrawBox>().position = {300, 300};
    plugin->selectedIndex = -1;
    EXPECT_EQ(shapeAt(800, 600, true), ImGuiMouseCursor_Arrow) << "the press on empty canvas";
    EXPECT_EQ(shapeAt(320, 320, true), ImGuiMouseCursor_Arrow) << "drawn over the box";
    EXPECT_EQ(shapeAt(320, 320), ImGuiMouseCursor_Arrow) << "let go over it";
    ASSERT_EQ(plugin->selectedIndex, 0) << "the rectangle chose the box";
    plugin->selectedIndex = -1;
    EXPECT_EQ(shapeAt(320, 320), ImGuiMouseCursor_Hand) << "the next frame: a press would select it";
}

// Under a still pointer the items can change: an undo puts a moved item back beneath it (and
// replaces every item the pointer found before), hiding takes one away.
TEST_F(PointerShape, AStillPointerFollowsChangesToTheItems) {
    add<CanvasDrawBox>().position = {100, 100};
    add<CanvasDrawBox>().position = {300, 300};
    plugin->editing->history.clear(); // the places set above are where an undo goes back to
    plugin->selectedIndex = 1;
    plugin->editing->nudge(200, 200);
    plugin->editing->endNudge();
    plugin->selectedIndex = 0;
    EXPECT_EQ(shapeAt(320, 320), ImGuiMouseCursor_Arrow) << "the box was nudged away";
    plugin->editing->history.undo();
    plugin->selectedIndex = 0;
    EXPECT_EQ(shapeAt(320, 320), ImGuiMouseCursor_Hand) << "the undo put it back under the pointer";
    plugin->editing->setHidden(1, true);
    EXPECT_EQ(shapeAt(320, 320), ImGuiMouseCursor_Arrow) << "hidden";
}

// While a grip is held the pointer keeps its arrows, wherever it goes.
TEST_F(PointerShape, AHeldGripKeepsItsShape) {
    add<CanvasDrawBox>().position = {100, 100};
    plugin->selectedIndex = 0;
    shapeAt(140, 140);
    EXPECT_EQ(shapeAt(140, 140, true), ImGuiMouseCursor_ResizeNWSE);
    EXPECT_TRUE(pointerDrag.byHandle);
    EXPECT_EQ(shapeAt(600, 300, true), ImGuiMouseCursor_ResizeNWSE);
    shapeAt(600, 300, false);
    EXPECT_EQ(shapeAt(120, 120, true), ImGuiMouseCursor_ResizeAll) << "a press on the body";
    EXPECT_EQ(shapeAt(700, 700, true), ImGuiMouseCursor_ResizeAll) << "the drag goes on";
}

// A turned tile's grips point their arrows as the tile is turned.
TEST_F(PointerShape, ATurnedTilesGripsTurnTheirArrows) {
    auto& tile = add<CanvasDrawRotatedTile>();
    tile.position = {100, 100};
    tile.anchorX = tile.anchorY = 0.5f;
    tile.rotation.Yaw = 8192; // an eighth of a turn, clockwise
    tile.loaded = true;
    tile.image = image();
    plugin->selectedIndex = 0;
    // The right edge's middle, 100 pixels from the pivot (200, 175) at 45 degrees.
    EXPECT_EQ(shapeAt(271, 246), ImGuiMouseCursor_ResizeNWSE);
    EXPECT_EQ(shapeAt(200, 175), ImGuiMouseCursor_ResizeAll) << "the pivot moves";
}
} // namespace
