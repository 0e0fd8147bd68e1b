#include <string>
#include <vector>

#include "Drawlet/editing/Editing.h"
#include "Drawlet/editor/ItemDetailsWindow.h"
#include "EditorFixture.h"

namespace {
class ItemDetails : public EditorFixture {
  protected:
    const std::string window = detailsWindowTitle;

    // Clicks the field, selects what it holds, types the text and lets go with Enter.
    void typeInto(const std::string& label, const std::string& text) {
        ui.click(label, window);
        replaceWith(text);
    }
    void typeAt(ImVec2 point, const std::string& text) {
        clickAt(point);
        replaceWith(text);
    }
    void replaceWith(const std::string& text) { ui.replaceText(text); }
};

TEST_F(ItemDetails, OpensFromTheEditMenuAndTheRowMenu) {
    addDirectly<CanvasDrawBox>();
    addDirectly<CanvasDrawBox>();
    plugin.selectedIndex = 0;
    ui.runFrame();
    EXPECT_EQ(ui.find("size", window), nullptr);
    ui.click("Edit");
    ui.click("Inspector...");
    ui.runFrame();
    EXPECT_NE(ui.find("size", window), nullptr);
    ui.click("[1]Box##1", list, 1);
    ui.click("Inspector...");
    EXPECT_EQ(plugin.selectedIndex, 1) << "the row's item";
}

// The numbers a slider cannot hit exactly are typed; each typed field is one undo step.
TEST_F(ItemDetails, TypedValuesLandExactlyAsOneStepEach) {
    addDirectly<CanvasDrawString>();
    plugin.selectedIndex = 0;
    openDetailsWindow(plugin);
    ui.runFrame();
    ui.runFrame();
    const auto text = [&] { return dynamic_cast<CanvasDrawString&>(*plugin.canvasItems[0]); };
    typeInto("xScale", "2.941");
    EXPECT_FLOAT_EQ(text().xScale, 2.941f);
    EXPECT_EQ(plugin.editing->history.undoSteps(), 1u);
    typeInto("xScale", "3");
    EXPECT_FLOAT_EQ(text().xScale, 3.0f);
    EXPECT_EQ(plugin.editing->history.undoSteps(), 2u);
    plugin.editing->history.undo();
    EXPECT_FLOAT_EQ(text().xScale, 2.941f);
    typeInto("xScale", "250");
    EXPECT_FLOAT_EQ(text().xScale, 100.0f) << "kept in the field's range";
}

// A rotation reads in game units and in degrees (65536 units a turn); typing either sets both.
TEST_F(ItemDetails, RotationInDegreesBesideGameUnits) {
    EXPECT_DOUBLE_EQ(degreesOfRotation(16384), 90.0);
    EXPECT_DOUBLE_EQ(degreesOfRotation(-65536), -360.0);
    EXPECT_EQ(rotationOfDegrees(45.0), 8192);
    EXPECT_EQ(rotationOfDegrees(158.3), 28818);
    auto tile = addDirectly<CanvasDrawRotatedTile>();
    tile->rotation.Yaw = 28824;
    plugin.selectedIndex = 0;
    openDetailsWindow(plugin);
    ui.runFrame();
    ui.runFrame();
    EXPECT_NE(shownText("Yaw (units, degrees)"), nullptr);
    const auto yawFields = [&] {
        std::vector<const RecordedItem*> fields;
        for (const RecordedItem& item : ui.lastFrame().items)
            if (item.window.rfind(window, 0) == 0 && (item.label == "##units" || item.label == "##degrees"))
                fields.push_back(&item);
        return fields; // pitch, yaw, roll: units then degrees
    };
    ASSERT_EQ(yawFields().size(), 6u);
    const RecordedItem yawDegrees = *yawFields()[3];
    typeAt(ImVec2((yawDegrees.min.x + yawDegrees.max.x) * 0.5f, (yawDegrees.min.y + yawDegrees.max.y) * 0.5f),
           "90");
    EXPECT_EQ(tile->rotation.Yaw, 16384);
    EXPECT_EQ(tile->rotation.Pitch, 0);
}

// The screen anchor: a choice of the nine points or None keeps the item in place, and a typed
// offset moves it; each is one undo step.
TEST_F(ItemDetails, AnchorChoiceAndTypedOffsetAreOneStepEach) {
    auto box = addDirectly<CanvasDrawBox>();
    box->position = {1840, 1030}; // on the 1920 x 1080 canvas, 20 pixels in from its bottom-right corner
    box->size = {60, 30};
    plugin.selectedIndex = 0;
    openDetailsWindow(plugin);
    ui.runFrame();
    ui.runFrame();
    ui.click("Bottom right", window);
    ui.runFrame();
    EXPECT_EQ(box->screenAnchor, ScreenAnchor::BottomRight);
    EXPECT_EQ(box->position, (Vector2{1840, 1030}));
    EXPECT_EQ(plugin.editing->history.undoSteps(), 1u);

    const RecordedItem* offset = ui.find("anchor offset", window);
    ASSERT_NE(offset, nullptr);
    typeAt(ImVec2(offset->min.x + 10.0f, (offset->min.y + offset->max.y) * 0.5f), "-10"); // its x
    EXPECT_EQ(box->position, (Vector2{1920 - 10 - 60, 1030}));
    EXPECT_EQ(plugin.editing->history.undoSteps(), 2u);

    plugin.editing->history.undo();
    const auto& restored = dynamic_cast<CanvasDrawBox&>(*plugin.canvasItems.at(0));
    EXPECT_EQ(restored.screenAnchor, ScreenAnchor::BottomRight) << "the offset's step alone undone";
    EXPECT_EQ(restored.position, (Vector2{1840, 1030}));
}
} // namespace
