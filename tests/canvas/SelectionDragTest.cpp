#include <cstdint>
#include <functional>
#include <imgui.h>
#include <string>
#include <vector>

#include "Drawlet/frame/SelectionDrag.h"
#include "PluginFixture.h"

namespace {
class SelectionDrag : public PluginFixture {
  protected:
    CanvasDrawBox* box = nullptr;

    void SetUp() override {
        PluginFixture::SetUp();
        holdAlt(true); // the drag as it is, without snapping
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

// Over the box or away from it, a release ends the drag; the next press starts afresh.
TEST_F(SelectionDrag, AReleaseAnywhereEndsTheDragSoTheNextPressMovesNothing) {
    for (const POINT release : {POINT{120, 120}, POINT{500, 500}}) {
        SCOPED_TRACE(testing::Message() << "released at (" << release.x << ", " << release.y << ")");
        box->position = {100, 100};
        step(110, 110, true);
        step(115, 113, true);
        step(release.x, release.y, false);
        EXPECT_EQ(pointerDrag.item, nullptr);
        EXPECT_EQ(step(120, 120, true), (Vector2{105, 103})) << "a fresh press frame";
        EXPECT_EQ(step(125, 121, true), (Vector2{110, 104}));
        step(125, 121, false);
    }
}

// A drag belongs to the item it began on: selecting another box mid-drag moves neither.
TEST_F(SelectionDrag, ADragStaysWithTheItemItBeganOn) {
    step(110, 110, true);
    step(115, 113, true);
    auto& other = add<CanvasDrawBox>();
    other.position = {300, 300};
    move(310, 310, true);
    move(320, 315, true);
    EXPECT_EQ(other.position, (Vector2{300, 300}));
    EXPECT_EQ(box->position, (Vector2{105, 103}));
}

// A drag that loses its item for a frame (editor hidden) is over: showing the editor again with
// the button still held neither jumps the box nor picks it up without a new press.
TEST_F(SelectionDrag, ADragPausedByHidingTheEditorDoesNotResume) {
    step(110, 110, true);
    step(115, 113, true);
    plugin->isWindowOpen = false;
    step(200, 200, true);
    plugin->isWindowOpen = true;
    EXPECT_EQ(step(205, 205, true), (Vector2{105, 103}));
    EXPECT_EQ(step(120, 120, true), (Vector2{105, 103}));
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
// the finer cases. The press lands clear of the grips at the corners (and the rotated tile's pivot).
TEST_F(SelectionDrag, EveryPositionedKindFollowsTheCursor) {
    const auto loaded = [](auto& item) -> Vector2& {
        item.loaded = true;
        return item.position;
    };
    const auto texture = [&]() -> Vector2& {
        auto& item = add<CanvasDrawTexture>();
        item.dimensions = {40.0f, 40.0f};
        return loaded(item);
    };
    const std::vector<std::pair<const char*, std::function<Vector2&()>>> kinds = {
        {"text", [&]() -> Vector2& { return add<CanvasDrawString>().position; }},
        {"fill box", [&]() -> Vector2& { return add<CanvasDrawFillBox>().position; }},
        {"texture", texture},
        {"tile", [&]() -> Vector2& { return loaded(add<CanvasDrawTile>()); }},
        {"rotated tile", [&]() -> Vector2& { return loaded(add<CanvasDrawRotatedTile>()); }},
    };
    for (const auto& [name, make] : kinds) {
        SCOPED_TRACE(name);
        plugin->canvasItems.clear();
        Vector2& position = make();
        position = {100, 100};
        move(113, 113, true);
        move(118, 116, true);
        EXPECT_EQ(position, (Vector2{105, 103}));
        move(118, 116, false);
    }
}
} // namespace

namespace {
// Dear ImGui as the host runs it: each frame starts the interface, runs the overlay, then draws
// an editor-like window whose "Opacity" slider lies over the top-left of the screen.
class PointerOverInterface : public PluginFixture {
  protected:
    ImGuiContext* context = nullptr;
    int opacity = 0;
    ImVec2 sliderMin, sliderMax; // the slider's frame as last drawn

    void SetUp() override {
        PluginFixture::SetUp();
        plugin->isWindowOpen = true;
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(1920.0f, 1080.0f);
        io.DeltaTime = 1.0f / 60.0f;
        io.IniFilename = nullptr;
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    }
    void TearDown() override {
        ImGui::SetCurrentContext(context);
        ImGui::DestroyContext(context);
        PluginFixture::TearDown();
    }

    // Without a context handed over, only the overlay runs.
    void run(int x, int y, bool down) {
        input(x, y, down);
        if (ImGui::GetCurrentContext() == nullptr) {
            frame();
            return;
        }
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = ImVec2(float(x), float(y));
        io.MouseDown[0] = down;
        ImGui::NewFrame();
        frame();
        {
            ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
            ImGui::SetNextWindowSize(ImVec2(400.0f, 300.0f));
            ImGui::Begin("Editor", nullptr, ImGuiWindowFlags_NoMove);
            ImGui::SliderInt("Opacity", &opacity, 0, 255);
            sliderMin = ImGui::GetItemRectMin();
            sliderMax = ImGui::GetItemRectMax();
            ImGui::End();
        }
        ImGui::Render();
    }
};

struct PointerStep {
    int dx, dy;       // from the grab point
    bool down;        // left button
    Vector2 expected; // the box's position after this frame
};

struct DragCase {
    const char* name;
    bool withEditor;        // the plugin was given Dear ImGui's context and the editor is drawn
    bool grabOnSlider;      // the grab point is on the editor's slider rather than `grab`
    Vector2 position, size; // the selected box
    POINT grab;
    std::vector<PointerStep> steps;
};

// A press starts a drag only where the interface does not want the mouse; once started the box
// keeps the grab point's offset from the cursor, however far the cursor goes in one frame.
TEST_F(PointerOverInterface, TheBoxFollowsFromAPressOnItUntilTheRelease) {
    const std::vector<DragCase> cases = {
        {"press frame", false, false, {100, 100}, {40, 40}, {110, 110}, {{0, 0, true, {100, 100}}}},
        {"57 px a frame on a 40 x 40 box",
         false,
         false,
         {100, 100},
         {40, 40},
         {120, 120},
         {{0, 0, true, {100, 100}},
          {57, 0, true, {157, 100}},
          {114, 0, true, {214, 100}},
          {171, 57, true, {271, 157}},
          {171, 57, false, {271, 157}},
          {300, 300, false, {271, 157}}}},
        {"the pointer leaves and returns while held",
         false,
         false,
         {100, 100},
         {40, 40},
         {110, 110},
         {{0, 0, true, {100, 100}},
          {5, 3, true, {105, 103}},
          {390, 390, true, {490, 490}},
          {20, 20, true, {120, 120}}}},
        {"a slider drag over a box under the editor",
         true,
         true,
         {0, 0},
         {800, 600},
         {},
         {{0, 0, false, {0, 0}},
          {0, 0, true, {0, 0}},
          {50, 0, true, {0, 0}},
          {200, 0, true, {0, 0}},
          {200, 0, false, {0, 0}}}},
        {"a box beside the editor, context handed over",
         true,
         false,
         {600, 400},
         {40, 40},
         {610, 410},
         {{0, 0, false, {600, 400}}, {0, 0, true, {600, 400}}, {57, 30, true, {657, 430}}}},
    };
    for (const DragCase& drag : cases) {
        SCOPED_TRACE(drag.name);
        plugin->canvasItems.clear();
        auto& box = add<CanvasDrawBox>();
        box.position = drag.position;
        box.size = drag.size;
        opacity = 0;
        plugin->setImGuiContext(drag.withEditor ? reinterpret_cast<std::uintptr_t>(context) : 0);
        run(1900, 1000, false); // settles the window
        const POINT grab = drag.grabOnSlider
                               ? POINT{int(sliderMin.x) + 10, int((sliderMin.y + sliderMax.y) / 2)}
                               : drag.grab;
        for (const PointerStep& step : drag.steps) {
            run(grab.x + step.dx, grab.y + step.dy, step.down);
            EXPECT_EQ(box.position, step.expected) << "cursor offset (" << step.dx << ", " << step.dy << ")";
        }
        EXPECT_EQ(opacity != 0, drag.grabOnSlider) << "the slider took the drag";
        run(1900, 1000, false);
    }
}
} // namespace
