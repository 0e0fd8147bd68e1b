#include <algorithm>
#include <gtest/gtest.h>
#include <imgui.h>
#include <string>
#include <vector>

#include "Drawlet/anchors/Anchoring.h"
#include "Drawlet/canvas/ItemKinds.h"
#include "Drawlet/editing/Editing.h"
#include "Drawlet/layouts/LayoutFormat.h"
#include "Drawlet/preview/ScreenPreview.h"
#include "Drawlet/selection/SelectionClipboard.h"
#include "LayoutFixture.h"

namespace {
// A loaded plugin on a host display of a size the test changes, as a resized window does.
class AnchoredLayout : public LayoutFixture {
  protected:
    ImGuiContext* context = ImGui::CreateContext();

    AnchoredLayout() { display({1920, 1080}); }
    ~AnchoredLayout() override {
        if (plugin) releaseFromHost(*plugin, *runtime);
        plugin.reset();
        ImGui::DestroyContext(context);
    }

    void display(Vector2 size) { ImGui::GetIO().DisplaySize = ImVec2(float(size.x), float(size.y)); }

    CanvasDrawBox& box(std::size_t index) {
        return dynamic_cast<CanvasDrawBox&>(*plugin->canvasItems.at(index));
    }

    // A 60 x 30 box, its bottom-right corner 20 pixels in from the full-HD screen's.
    CanvasDrawBox& addCornerBox() {
        plugin->addItem("Box");
        CanvasDrawBox& added = box(plugin->canvasItems.size() - 1);
        added.position = {1840, 1030};
        added.size = {60, 30};
        added.screenAnchor = ScreenAnchor::BottomRight;
        plugin->itemChanges.changed("Anchor");
        return added;
    }

    bool contains(const std::vector<std::string>& calls, const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    std::vector<std::string> records() const {
        std::vector<std::string> texts;
        for (const auto& item : plugin->canvasItems)
            texts.push_back(itemRecordText(*item));
        return texts;
    }
};
} // namespace

// The anchor and the layout's rule are saved, opened again, copied and pasted.
TEST_F(AnchoredLayout, TheAnchorAndTheRuleAreSavedOpenedAndCopied) {
    load();
    addCornerBox();
    plugin->anchoring->chooseScaling(AnchorScaling::ScreenHeight);
    plugin->layouts->saveAs("Corner");
    plugin->layouts->finishWrites();
    const std::string file = readBytes(layoutPath("Corner"));
    EXPECT_NE(file.find("\"screenAnchor\": \"bottomRight\""), std::string::npos) << file;
    EXPECT_NE(file.find("\"anchorScaling\": \"height\""), std::string::npos) << file;

    plugin->layouts->newLayout();
    EXPECT_EQ(plugin->anchoring->scaling(), AnchorScaling::KeepPixels) << "a new layout keeps pixels";
    plugin->layouts->open("Corner");
    plugin->layouts->finishOpen();
    frame();
    ASSERT_EQ(plugin->canvasItems.size(), 1u);
    EXPECT_EQ(box(0).screenAnchor, ScreenAnchor::BottomRight);
    EXPECT_EQ(box(0).position, (Vector2{1840, 1030}));
    EXPECT_EQ(plugin->anchoring->scaling(), AnchorScaling::ScreenHeight);

    plugin->copyItem(0);
    EXPECT_EQ(box(1).screenAnchor, ScreenAnchor::BottomRight) << "Copy";
    plugin->selectedIndex = 0;
    duplicateSelection(*plugin);
    EXPECT_EQ(box(2).screenAnchor, ScreenAnchor::BottomRight) << "Duplicate";
}

// Layouts without anchors are written as they always were, and read back the same.
TEST_F(AnchoredLayout, ALayoutWithoutAnchorsIsWrittenAsBefore) {
    load();
    plugin->addItem("Box");
    plugin->addItem("String");
    const std::string text = plugin->layouts->exportText();
    EXPECT_EQ(text,
              "{\"version\":1,\"canvas\":{\"width\":1920,\"height\":1080},\"items\":["
              "{\"kind\":\"Box\",\"position\":[0,0],\"size\":[40,40],\"color\":[1,1,1],\"opacity\":255,"
              "\"name\":\"Box\",\"hidden\":false,\"locked\":false},"
              "{\"kind\":\"String\",\"position\":[0,0],\"xScale\":8,\"yScale\":8,\"dropShadow\":false,"
              "\"wrapText\":false,\"loadCvar\":false,\"color\":[1,1,1],\"opacity\":255,\"text\":\"String\","
              "\"hidden\":false,\"locked\":false}]}");
    const LayoutReading read = readLayoutText(text);
    ASSERT_TRUE(read.layout);
    EXPECT_EQ(read.layout->items[0]->screenAnchor, ScreenAnchor::None);
    EXPECT_EQ(read.layout->anchorScaling, AnchorScaling::KeepPixels);
    EXPECT_EQ(writeLayoutText(*read.layout, false), text);
}

// An anchor or a rule that this version does not know refuses the text, as any unreadable field does.
TEST_F(AnchoredLayout, AnUnknownAnchorOrRuleIsRefused) {
    const std::string start = "{\"version\":1,\"canvas\":{\"width\":1920,\"height\":1080},\"items\":[";
    struct Case {
        std::string text;
        std::string refusal;
    };
    const Case cases[] = {
        {start + "{\"kind\":\"Box\",\"screenAnchor\":\"middle\"}]}",
         "item 0 \"screenAnchor\" is not a screen anchor"},
        {start + "{\"kind\":\"Box\",\"screenAnchor\":3}]}", "item 0 \"screenAnchor\" is not a screen anchor"},
        {start + "],\"anchorScaling\":\"width\"}", "\"anchorScaling\" is not \"pixels\" or \"height\""},
    };
    for (const Case& c : cases) {
        const LayoutReading read = readLayoutText(c.text);
        EXPECT_FALSE(read.layout) << c.text;
        EXPECT_EQ(read.refusal.rfind(c.refusal, 0), 0u) << read.refusal;
    }
}

// The window resized: anchored items keep their offsets at once, without a step or an unsaved
// change, and an undo afterwards brings back the item as it stood on the new size.
TEST_F(AnchoredLayout, AResizeMovesAnchoredItemsAndUndoFollowsThem) {
    load();
    CanvasDrawBox* corner = &addCornerBox();
    plugin->addItem("Box");
    box(1).position = {300, 200};
    plugin->itemChanges.changed("Move");
    corner->position = {1800, 1000};
    plugin->itemChanges.changed("Move");
    plugin->layouts->save();
    plugin->layouts->finishWrites();
    frame();
    ASSERT_FALSE(plugin->layouts->unsaved());
    const std::size_t steps = plugin->editing->history.undoSteps();

    display({2560, 1440});
    frame();
    EXPECT_EQ(box(0).position, (Vector2{1800 + 640, 1000 + 360}));
    EXPECT_EQ(box(1).position, (Vector2{300, 200})) << "without an anchor it keeps its pixels";
    EXPECT_FALSE(plugin->layouts->unsaved());
    EXPECT_EQ(plugin->editing->history.undoSteps(), steps);

    plugin->editing->history.undo();
    EXPECT_EQ(box(0).position, (Vector2{1840 + 640, 1030 + 360})) << "the move undone, on this size";
    plugin->editing->history.redo();
    EXPECT_EQ(box(0).position, (Vector2{1800 + 640, 1000 + 360}));
    display({1920, 1080});
    frame();
    EXPECT_EQ(box(0).position, (Vector2{1800, 1000}));
}

// An anchored item removed before a resize comes back by undo where its anchor is now.
TEST_F(AnchoredLayout, AnItemRemovedBeforeAResizeIsUndoneToItsOffset) {
    load();
    addCornerBox();
    plugin->removeItem(0);
    display({2560, 1440});
    frame();
    plugin->editing->history.undo();
    ASSERT_EQ(plugin->canvasItems.size(), 1u);
    EXPECT_EQ(box(0).position, (Vector2{1840 + 640, 1030 + 360}));
}

// A layout made on another size: anchored items follow their anchors, and only the others are
// asked about ("Fit to this screen" or "Keep pixel positions"), opened or imported.
TEST_F(AnchoredLayout, OpenedOrImportedOnAnotherSizeAnchoredItemsFollow) {
    load();
    addCornerBox();
    plugin->addItem("Box");
    box(1).position = {100, 50};
    plugin->itemChanges.changed("Move");
    const std::string madeOn = plugin->layouts->exportText();
    plugin->layouts->saveAs("Made");
    plugin->layouts->finishWrites();
    plugin->layouts->setAutosave(false);
    display({2560, 1080});
    frame();

    plugin->layouts->newLayout();
    plugin->layouts->open("Made");
    plugin->layouts->finishOpen();
    frame();
    EXPECT_EQ(box(0).position, (Vector2{1840 + 640, 1030}));
    ASSERT_TRUE(plugin->layouts->screenChange);
    ASSERT_EQ(plugin->layouts->screenChange->items.size(), 1u);
    EXPECT_EQ(plugin->layouts->screenChange->items[0].lock().get(), plugin->canvasItems[1].get());
    plugin->layouts->fitToScreen();
    EXPECT_EQ(box(0).position, (Vector2{1840 + 640, 1030})) << "the fit leaves it to its anchor";
    EXPECT_EQ(box(1).position, (Vector2{133, 50}));

    plugin->layouts->newLayout();
    plugin->addItem("Box");
    plugin->layouts->import(madeOn, false);
    plugin->layouts->finishImport();
    ASSERT_EQ(plugin->canvasItems.size(), 3u);
    EXPECT_EQ(box(1).position, (Vector2{1840 + 640, 1030}));
    plugin->layouts->keepPixelPositions();
    plugin->editing->history.undo();
    EXPECT_EQ(plugin->canvasItems.size(), 1u) << "the import undone";
    plugin->editing->history.redo();
    ASSERT_EQ(plugin->canvasItems.size(), 3u);
    EXPECT_EQ(box(1).position, (Vector2{1840 + 640, 1030})) << "redone as it arrived";
}

// Items copied on one size and pasted on another keep their offsets from their anchors, as the
// copied layout's rule says.
TEST_F(AnchoredLayout, ItemsPastedOnAnotherSizeKeepTheirOffsets) {
    load();
    addCornerBox();
    plugin->anchoring->chooseScaling(AnchorScaling::ScreenHeight);
    plugin->selectedIndex = 0;
    const std::string copied = selectionText(*plugin);
    display({3840, 2160});
    frame();
    plugin->anchoring->chooseScaling(AnchorScaling::KeepPixels); // the layout pasted into keeps pixels
    pasteItems(*plugin, copied);
    ASSERT_EQ(plugin->canvasItems.size(), 2u);
    // 20 pixels in from the corner, doubled with the height, then 10 down and right as every paste.
    EXPECT_EQ(box(1).size, (Vector2{120, 60}));
    EXPECT_EQ(box(1).position, (Vector2{3840 - 40 - 120 + 10, 2160 - 40 - 60 + 10}));
}

// Dropping an item anchors it to the nearest point, as part of the drag's step; the setting
// turns that off.
TEST_F(AnchoredLayout, ADropAnchorsToTheNearestPointUnlessTurnedOff) {
    load();
    plugin->isWindowOpen = true;
    ImGui::GetIO().KeyAlt = true; // the drag as it is, without snapping
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        plugin->anchoring->setAnchorsOnDrop(on);
        plugin->layouts->newLayout();
        plugin->addItem("Box");
        box(0).position = {900, 500};
        plugin->itemChanges.changed("Move");
        const std::size_t steps = plugin->editing->history.undoSteps();
        const auto step = [&](int x, int y, bool down) {
            platform::setCursorPosition(x, y);
            platform::setMouseButtonDown(down);
            frame();
        };
        step(910, 510, true);
        step(1500, 800, true);
        step(1800, 1000, true);
        step(1800, 1000, false);
        EXPECT_EQ(box(0).position, (Vector2{1790, 990}));
        EXPECT_EQ(box(0).screenAnchor, on ? ScreenAnchor::BottomRight : ScreenAnchor::None);
        EXPECT_EQ(plugin->editing->history.undoSteps(), steps + 1) << "one step: the move and its anchor";
        plugin->editing->history.undo();
        EXPECT_EQ(box(0).position, (Vector2{900, 500}));
        EXPECT_EQ(box(0).screenAnchor, ScreenAnchor::None);
    }
}

// While selected, an anchored item shows its anchor point and a line from it to the item.
TEST_F(AnchoredLayout, TheSelectedItemShowsItsAnchorLine) {
    load();
    plugin->isWindowOpen = true;
    addCornerBox();
    plugin->selectedIndex = 0;
    frame();
    const auto& calls = canvas.calls();
    const auto line = std::find(calls.begin(), calls.end(), "DrawLine((1920, 1080), (1900, 1060), 1)");
    ASSERT_NE(line, calls.end());
    ASSERT_NE(line + 2, calls.end());
    EXPECT_EQ(*(line + 1), "SetPosition(1911, 1071)") << "the mark kept inside the screen";
    EXPECT_EQ(*(line + 2), "FillBox(9, 9)");
    box(0).screenAnchor = ScreenAnchor::None;
    frame();
    for (const std::string& call : canvas.calls())
        EXPECT_EQ(call.rfind("DrawLine", 0), std::string::npos) << call;
}

// The preview draws copies for another size into a frame centred on the canvas; the layout
// stays exactly as it was.
TEST_F(AnchoredLayout, ThePreviewDrawsCopiesInAFrameAndChangesNothing) {
    load();
    addCornerBox();
    plugin->addItem("Box");
    box(1).position = {100, 50};
    plugin->itemChanges.changed("Move");
    frame();
    const std::vector<std::string> before = records();
    const std::size_t steps = plugin->editing->history.undoSteps();
    const bool unsaved = plugin->layouts->unsaved();

    plugin->preview->show(Vector2{2560, 1080});
    frame();
    const std::vector<std::string>& calls = canvas.calls();
    // The corner box on 2560 x 1080 at (2480, 1030), scaled by 0.675 into the frame at (96, 175);
    // the other box keeps its pixels from the top-left.
    for (const auto& [position, size] :
         {std::pair<std::string, std::string>{"SetPosition(1770, 870)", "DrawBox(41, 20)"},
          {"SetPosition(164, 209)", "DrawBox(27, 27)"}}) {
        const auto at = std::find(calls.begin(), calls.end(), position);
        ASSERT_NE(at, calls.end()) << position;
        ASSERT_NE(at + 1, calls.end());
        EXPECT_EQ(*(at + 1), size);
    }
    // Dark around the frame, its outline, the title-safe guide: the frame's last calls.
    const std::vector<std::string> frameCalls = {"SetColor(0, 0, 0, 170)",     "SetPosition(0, 0)",
                                                 "FillBox(1920, 175)",         "SetPosition(0, 904)",
                                                 "FillBox(1920, 176)",         "SetPosition(0, 175)",
                                                 "FillBox(96, 729)",           "SetPosition(1824, 175)",
                                                 "FillBox(96, 729)",           "SetColor(255, 255, 255, 255)",
                                                 "SetPosition(96, 175)",       "DrawBox(1728, 729)",
                                                 "SetColor(255, 200, 0, 200)", "SetPosition(182, 211)",
                                                 "DrawBox(1555, 656)"};
    ASSERT_GE(calls.size(), frameCalls.size());
    EXPECT_EQ(
        std::vector<std::string>(calls.end() - static_cast<std::ptrdiff_t>(frameCalls.size()), calls.end()),
        frameCalls);
    EXPECT_FALSE(contains(calls, "SetPosition(1840, 1030)")) << "the layout's own places are not drawn";
    EXPECT_EQ(records(), before);
    EXPECT_EQ(plugin->editing->history.undoSteps(), steps);
    EXPECT_EQ(plugin->layouts->unsaved(), unsaved);

    plugin->preview->show(std::nullopt);
    frame();
    EXPECT_TRUE(contains(canvas.calls(), "SetPosition(1840, 1030)")) << "drawn as it is again";
}

// The preview's copies follow the layout from frame to frame: an item moved, an item of another
// kind in its place, an item removed.
TEST_F(AnchoredLayout, ThePreviewFollowsTheItemsFrameByFrame) {
    load();
    addCornerBox();
    plugin->addItem("Box");
    box(1).position = {100, 50};
    plugin->preview->show(Vector2{2560, 1080});
    frame();
    ASSERT_TRUE(contains(canvas.calls(), "SetPosition(164, 209)"));

    box(1).position = {200, 50};
    frame();
    EXPECT_TRUE(contains(canvas.calls(), "SetPosition(231, 209)"));
    EXPECT_FALSE(contains(canvas.calls(), "SetPosition(164, 209)"));

    std::shared_ptr<CanvasItem> filled = makeDefaultItem("Fill Box");
    dynamic_cast<CanvasDrawFillBox&>(*filled).position = {100, 50};
    filled->layer = 1;
    plugin->canvasItems[1] = filled;
    frame();
    const std::vector<std::string>& calls = canvas.calls();
    const auto at = std::find(calls.begin(), calls.end(), "SetPosition(164, 209)");
    ASSERT_NE(at, calls.end());
    ASSERT_NE(at + 1, calls.end());
    EXPECT_EQ(at[1].rfind("FillBox(", 0), 0u) << at[1];

    plugin->canvasItems.pop_back();
    frame();
    EXPECT_FALSE(contains(canvas.calls(), "SetPosition(164, 209)"));
    EXPECT_TRUE(contains(canvas.calls(), "SetPosition(1770, 870)")) << "the corner box stays";
}
