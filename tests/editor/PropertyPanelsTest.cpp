/*
 * Drives the property panel of the selected canvas item through simulated ImGui frames and checks
 * what it writes, shows and loads. A test puts items on the plugin's canvas, runs a frame so that
 * the widgets are laid out and recorded, then clicks, types or drags and reads the item's fields
 * or the recorded frame. The slider tests share a table that pairs a label and its range with a
 * reader of the field behind it. The later tests put real files in the fixture's folder, which the
 * panels reach as drive E:, and follow a texture path from its status text through loading and
 * undo.
 */
#include <algorithm>
#include <cstring>
#include <functional>
#include <imgui_internal.h>
#include <string>
#include <vector>

#include "Drawlet/FixedText.h"
#include "Drawlet/editing/Editing.h"
#include "Drawlet/editor/HelpMarker.h"
#include "EditorFixture.h"
#include "pluginsdk/RecordingCanvas.h"

namespace {
using PropertyPanels = EditorFixture;

// The frame of a slider: its recorded box less the label drawn to its right.
ImVec2 sliderEnd(const RecordedItem& slider, bool right) {
    // The last argument leaves out what follows "##" in the label, as ImGui does when drawing it,
    // so a label made of that alone measures zero.
    const float labelWidth = ImGui::CalcTextSize(slider.label.c_str(), nullptr, true).x;
    // The gap is taken off just when a label is drawn, since ImGui adds it together with the
    // label. A box ending at 300 with a label 46 wide and a gap of 4 has its frame end at 250.
    const float frameMax =
        labelWidth > 0.0f ? slider.max.x - ImGui::GetStyle().ItemInnerSpacing.x - labelWidth : slider.max.x;
    // One pixel inside the frame, at half its height, so the click still hits the slider. With a
    // frame ending at 250 the right point is at 249.
    return ImVec2(right ? frameMax - 1.0f : slider.min.x + 1.0f, (slider.min.y + slider.max.y) * 0.5f);
}

// One slider as the panel should offer it. The label must match the drawn one exactly, because it
// is used to look the widget up.
struct SliderCase {
    const char* label;
    double min;
    double max;
    // Reads the field when called, not when the table is built, and converts it to double so that
    // fields of different number types compare with the same bounds.
    std::function<double()> value;
};

// The readers in `sliders` must refer to the same object as `item`, or a click would change one
// object and the check would read another.
struct PanelCase {
    const char* kind;
    std::shared_ptr<CanvasItem> item;
    std::vector<SliderCase> sliders;
};

// The sliders over positions and sizes span the canvas the overlay was last drawn on.
std::vector<PanelCase> panelCases(Vector2 screen) {
    const double w = screen.x;
    const double h = screen.y;
    // The readers below capture these pointers by value, so they share the objects with the table
    // and keep them alive after this function returns.
    auto string = std::make_shared<CanvasDrawString>();
    auto box = std::make_shared<CanvasDrawBox>();
    auto fillBox = std::make_shared<CanvasDrawFillBox>();
    auto line = std::make_shared<CanvasDrawLine>();
    auto rect = std::make_shared<CanvasDrawRect>();
    auto triangle = std::make_shared<CanvasDrawFillTriangle>();
    auto texture = std::make_shared<CanvasDrawTexture>();
    texture->dimensionsUnknown = true; // shows the hand-entered size
    auto tile = std::make_shared<CanvasDrawTile>();
    auto rotated = std::make_shared<CanvasDrawRotatedTile>();
    // Ranges differ between kinds for the same sort of field: a box's position starts at -600, a
    // texture's at minus the canvas size and a line's ends at 0. Changing a range in a panel means
    // changing its row here too.
    return {
        {"String",
         string,
         {{"Position X", -600, w, [=] { return string->position.x; }},
          {"Position Y", -600, h, [=] { return string->position.y; }},
          {"xScale", 0, 100, [=] { return string->xScale; }},
          {"yScale", 0, 100, [=] { return string->yScale; }},
          {"Opacity", 0, 255, [=] { return string->opacity; }}}},
        {"Box",
         box,
         {{"Position X", -600, w, [=] { return box->position.x; }},
          {"Position Y", -600, h, [=] { return box->position.y; }},
          {"SizeX", 0, w, [=] { return box->size.x; }},
          {"SizeY", 0, h, [=] { return box->size.y; }},
          {"Opacity", 0, 255, [=] { return box->opacity; }}}},
        {"Fill Box",
         fillBox,
         {{"Position X", -600, w, [=] { return fillBox->position.x; }},
          {"Position Y", -600, h, [=] { return fillBox->position.y; }},
          {"SizeX", 0, w, [=] { return fillBox->size.x; }},
          {"SizeY", 0, h, [=] { return fillBox->size.y; }},
          {"Opacity", 0, 255, [=] { return fillBox->opacity; }}}},
        {"Line",
         line,
         {{"Start Pos X", 0, w, [=] { return line->start.x; }},
          {"Start Pos Y", 0, h, [=] { return line->start.y; }},
          {"End Pos X", 0, w, [=] { return line->end.x; }},
          {"End Pos Y", 0, h, [=] { return line->end.y; }},
          {"width", 0, 400, [=] { return line->width; }},
          {"Opacity", 0, 255, [=] { return line->opacity; }}}},
        {"Rect",
         rect,
         {{"Start Pos X", 0, w, [=] { return rect->start.x; }},
          {"Start Pos Y", 0, h, [=] { return rect->start.y; }},
          {"End Pos X", 0, w, [=] { return rect->end.x; }},
          {"End Pos Y", 0, h, [=] { return rect->end.y; }},
          {"Opacity", 0, 255, [=] { return rect->opacity; }}}},
        {"Fill triangle",
         triangle,
         {{"p1 X", 0, w, [=] { return triangle->p1.x; }},
          {"p1 Y", 0, h, [=] { return triangle->p1.y; }},
          {"p2 X", 0, w, [=] { return triangle->p2.x; }},
          {"p2 Y", 0, h, [=] { return triangle->p2.y; }},
          {"p3 X", 0, w, [=] { return triangle->p3.x; }},
          {"p3 Y", 0, h, [=] { return triangle->p3.y; }},
          {"Opacity(doesn't work idk why)", 0, 255, [=] { return triangle->opacity; }}}},
        {"Texture",
         texture,
         {{"Position X", -w, w, [=] { return texture->position.x; }},
          {"Position Y", -h, h, [=] { return texture->position.y; }},
          {"X", 0, w, [=] { return texture->dimensions.x; }},
          {"Y", 0, h, [=] { return texture->dimensions.y; }},
          {"Scale", 0, 10, [=] { return texture->scale; }},
          {"Opacity", 0, 255, [=] { return texture->opacity; }}}},
        {"Tile",
         tile,
         {{"Position X", -w, w, [=] { return tile->position.x; }},
          {"Position Y", -h, h, [=] { return tile->position.y; }},
          {"XL", 0, w, [=] { return tile->xl; }},
          {"YL", 0, h, [=] { return tile->yl; }},
          {"U", 0, 10000, [=] { return tile->u; }},
          {"V", 0, 10000, [=] { return tile->v; }},
          {"UL", 0, 10000, [=] { return tile->ul; }},
          {"VL", 0, 10000, [=] { return tile->vl; }}}},
        {"Rotated Tile",
         rotated,
         {{"Position X", -600, w, [=] { return rotated->position.x; }},
          {"Position Y", -600, h, [=] { return rotated->position.y; }},
          {"Pitch", -600, 600, [=] { return rotated->rotation.Pitch; }},
          {"Roll", -600, 600, [=] { return rotated->rotation.Roll; }},
          {"Yaw", -100000, 100000, [=] { return rotated->rotation.Yaw; }},
          {"XL", 0, w, [=] { return rotated->xl; }},
          {"YL", 0, h, [=] { return rotated->yl; }},
          {"U", 0, 10000, [=] { return rotated->u; }},
          {"V", 0, 10000, [=] { return rotated->v; }},
          {"UL", 0, 10000, [=] { return rotated->ul; }},
          {"VL", 0, 10000, [=] { return rotated->vl; }},
          {"AnchorX", 0, 1, [=] { return rotated->anchorX; }},
          {"AnchorY", 0, 1, [=] { return rotated->anchorY; }},
          {"Size", 0, 20, [=] { return rotated->markerSize; }},
          {"Opacity", 0, 255, [=] { return rotated->markerOpacity; }}}},
    };
}

// Pushing a slider to either end of its frame writes that end of its range into its own field.
void pushEverySliderToBothEnds(PropertyPanels& panels, Vector2 screen) {
    // The table is built anew on each call, so values left by an earlier pass over another canvas
    // size do not carry over.
    for (const PanelCase& panel : panelCases(screen)) {
        // The list is replaced, not added to, so the item under test is the sole one and index 0
        // selects it.
        panels.plugin.canvasItems = {panel.item};
        panels.plugin.selectedIndex = 0;
        // The panel has to be drawn once for the new item before its sliders can be found and
        // measured.
        panels.ui.runFrame();
        for (const SliderCase& slider : panel.sliders) {
            SCOPED_TRACE(std::string(panel.kind) + " / " + slider.label);
            // ImGui clamps a position beyond the grab's travel, so a click one pixel inside the
            // edge gives the exact end and the comparison needs no tolerance.
            panels.clickAt(sliderEnd(panels.item(slider.label), false));
            EXPECT_EQ(slider.value(), slider.min);
            // Visiting both ends matters: a field that already held its minimum would pass the
            // first check without being edited, but it cannot pass this one as well. The slider is
            // looked up again, not reused from before the first click.
            panels.clickAt(sliderEnd(panels.item(slider.label), true));
            EXPECT_EQ(slider.value(), slider.max);
        }
    }
}

TEST_F(PropertyPanels, EverySliderEditsItsFieldOverItsRange) {
    // No canvas is drawn in this test, and the sliders are expected to span 1920 by 1080 without
    // one.
    pushEverySliderToBothEnds(*this, {1920, 1080});
}

// The host's canvas, not a fixed 1920 x 1080, bounds the position and size sliders. The canvas
// covers the host's display; the editor's frames keep the fixture's room for the longest panel.
TEST_F(PropertyPanels, PositionAndSizeSlidersSpanTheCanvasLastDrawn) {
    // One size is larger than 1920 x 1080 and one smaller, so the bounds must grow and also shrink
    // again: SizeX of a box ends at 2560 in the first pass and at 1366 in the second.
    for (const Vector2 screen : {Vector2{2560, 1440}, Vector2{1366, 768}}) {
        SCOPED_TRACE(testing::Message() << screen.x << " x " << screen.y);
        RecordingCanvas canvas(screen);
        ImGuiIO& io = ImGui::GetIO();
        const ImVec2 editorRoom = io.DisplaySize;
        // The display size has to match the canvas while drawCanvas runs and must be put back
        // before the next editor frame, which lays the panel out in it.
        io.DisplaySize = ImVec2(static_cast<float>(screen.x), static_cast<float>(screen.y));
        plugin.drawCanvas(CanvasWrapper(&canvas));
        io.DisplaySize = editorRoom;
        pushEverySliderToBothEnds(*this, screen);
    }
}

// Types more than a field can hold and expects the text cut off one character short of the buffer,
// which leaves room for the terminating zero.
TEST_F(PropertyPanels, TextFieldsTakeTheirWholeBufferLessTheTerminator) {
    struct FieldCase {
        const char* kind;
        std::shared_ptr<CanvasItem> item;
        const char* field;
        // Points into the object that `item` holds, so it stays valid as long as the case does.
        char* buffer;
        // Size of the whole array, terminator included.
        std::size_t capacity;
    };
    auto string = std::make_shared<CanvasDrawString>();
    auto box = std::make_shared<CanvasDrawBox>();
    auto triangle = std::make_shared<CanvasDrawFillTriangle>();
    auto texture = std::make_shared<CanvasDrawTexture>();
    auto tile = std::make_shared<CanvasDrawTile>();
    auto rotated = std::make_shared<CanvasDrawRotatedTile>();
    // The sizes are taken from the arrays themselves; sizeof on the `buffer` pointer would give
    // the size of a pointer. For the texture paths the array is reached through chars().
    const std::vector<FieldCase> cases = {
        {"String", string, "##name", string->text, sizeof string->text},
        {"Box", box, "##name", box->name, sizeof box->name},
        {"Fill triangle", triangle, "##name", triangle->name, sizeof triangle->name},
        {"Texture", texture, "##name", texture->name, sizeof texture->name},
        {"Texture", texture, "##texturepath", texture->texturePath, sizeof texture->texturePath.chars()},
        {"Tile", tile, "##texturepath", tile->texturePath, sizeof tile->texturePath.chars()},
        {"Rotated Tile", rotated, "##texturepath", rotated->texturePath, sizeof rotated->texturePath.chars()},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.field);
        // Emptied first, so that text the item starts with neither takes up room nor shows in the
        // result.
        writeFixedText(c.buffer, c.capacity, "");
        plugin.canvasItems = {c.item};
        plugin.selectedIndex = 0;
        ui.runFrame();
        ui.click(c.field, details);
        // For a buffer of 64 this types 74 characters, of which 63 must remain.
        ui.type(std::string(c.capacity + 10, 'a'));
        // Reading the buffer as a C string also depends on the terminator being in place.
        EXPECT_EQ(std::string(c.buffer), std::string(c.capacity - 1, 'a'));
    }
}

// Records the panel of one box kind, swaps in the other kind and compares the two, text by text
// and widget by widget in drawing order.
TEST_F(PropertyPanels, TheOutlinedAndTheFilledBoxShowTheSamePanel) {
    addDirectly<CanvasDrawBox>();
    ui.runFrame();
    // Copies are kept because lastFrame() moves on once the other box is drawn.
    const std::vector<std::string> boxTexts = ui.texts(details);
    std::vector<std::string> boxLabels;
    for (const RecordedItem& widget : ui.lastFrame().items)
        boxLabels.push_back(widget.label);

    // With the first box gone the second takes index 0 as well, so both list rows start with "[0]"
    // and can be evened out below.
    plugin.canvasItems.clear();
    addDirectly<CanvasDrawFillBox>();
    ui.runFrame();
    std::vector<std::string> fillBoxLabels;
    for (const RecordedItem& widget : ui.lastFrame().items)
        fillBoxLabels.push_back(widget.label);
    // rfind with position 0 tests whether the label starts with "[0]". Those rows carry the kind's
    // name, the one difference expected between the two lists.
    for (auto* labels : {&boxLabels, &fillBoxLabels})
        for (auto& label : *labels)
            if (label.rfind("[0]", 0) == 0) label = "row"; // the list row names the item
    EXPECT_EQ(ui.texts(details), boxTexts);
    EXPECT_EQ(fillBoxLabels, boxLabels);
    // Two lists that both lacked the panel would be equal too, so this makes sure that a panel was
    // really drawn.
    EXPECT_NE(std::find(boxLabels.begin(), boxLabels.end(), "SizeY"), boxLabels.end());
}

// The field changes with the click itself, while the label is checked both in the frame of the
// click and in the one after.
TEST_F(PropertyPanels, TheTextLabelFollowsLoadACvarFromTheNextFrame) {
    auto string = addDirectly<CanvasDrawString>();
    ui.runFrame();
    EXPECT_TRUE(shows("Text : "));
    ui.click("Load a cvar");
    EXPECT_TRUE(string->loadCvar);
    EXPECT_TRUE(shows("Text : ")) << "the frame of the click still shows the old label";
    ui.runFrame();
    EXPECT_TRUE(shows("Type a cvar : "));
    EXPECT_FALSE(shows("Text : "));

    ui.click("Drop Shadow");
    ui.click("Wrap Text");
    EXPECT_TRUE(string->dropShadow);
    EXPECT_TRUE(string->wrapText);
}

TEST_F(PropertyPanels, TheColourEditorAndItsReadoutShowTheItemsColour) {
    auto box = addDirectly<CanvasDrawBox>();
    // Halves, quarters and eighths are exact in binary, so the readout's six decimals show them
    // without rounding.
    box->color[0] = 0.5f;
    box->color[1] = 0.25f;
    box->color[2] = 0.125f;
    ui.runFrame();
    EXPECT_TRUE(shows("Float values : Red : 0.500000"));
    EXPECT_TRUE(shows("Green : 0.250000"));
    EXPECT_TRUE(shows("Blue : 0.125000"));

    // Dragging the editor's first (red) component to the left lowers red alone.
    const RecordedItem& color = item("Color");
    // Eight pixels in from the left edge of the editor, at half its height, which falls within the
    // first component.
    const ImVec2 red(color.min.x + 8.0f, (color.min.y + color.max.y) * 0.5f);
    // The pointer rests on the field for a frame before the button goes down, because ImGui starts
    // a drag on the widget that is hovered at the press.
    hoverAt(red);
    ImGuiIO& io = ImGui::GetIO();
    io.MouseDown[0] = true;
    ui.runFrame();
    // Moves left by 10, 20, 30 and then 40 pixels from the press point with the button held, one
    // frame for each position so that ImGui sees a drag and not a jump.
    for (int step = 1; step <= 4; ++step) {
        io.MousePos = ImVec2(red.x - 10.0f * static_cast<float>(step), red.y);
        ui.runFrame();
    }
    // The release needs a frame of its own for the drag to end before the colour is read.
    io.MouseDown[0] = false;
    ui.runFrame();
    // The editor writes all three back as whole steps of 1/255.
    EXPECT_LT(box->color[0], 0.45f);
    // Half a step is the largest rounding error. 0.25 is 63.75 steps, stored as 64/255 = 0.25098,
    // which is off by about 0.001 where 0.00196 is allowed.
    EXPECT_NEAR(box->color[1], 0.25f, 0.5f / 255.0f);
    EXPECT_NEAR(box->color[2], 0.125f, 0.5f / 255.0f);
}

TEST_F(PropertyPanels, UntickingTheAnchorMarkerHidesItsSettingsInTheSameFrame) {
    // A new rotated tile starts with its marker on, so the three settings are there to begin with
    // and a single click unticks the box.
    auto rotated = addDirectly<CanvasDrawRotatedTile>();
    ui.runFrame();
    for (const char* label : {"Color", "Size", "Opacity"})
        EXPECT_TRUE(drawn(label)) << label;
    // No further frame is run before the checks, so the settings must already be gone from the
    // frame in which the click takes effect.
    ui.click("Draw Marker At Anchor");
    EXPECT_FALSE(rotated->drawMarker);
    for (const char* label : {"Color", "Size", "Opacity"})
        EXPECT_FALSE(drawn(label)) << label;
}

// The help marker stands right of its slider; hovering it shows that slider's explanation and how to
// type a value. The two tile kinds word UL and VL alike but for the full stop, which only the tile
// panel has.
TEST_F(PropertyPanels, EachTileHelpMarkerExplainsItsOwnSlider) {
    // Shared by both tables, since the two kinds word U and V identically.
    const char* const u =
        "The horizontal position of the upper left corner of the portion of the texture to be "
        "drawn. This value is in texels";
    const char* const v =
        "The vertical position of the upper left corner of the portion of the texture to be "
        "drawn. This value is in texels";
    const std::vector<std::pair<const char*, const char*>> tileHelp = {
        {"XL", "The width of the tile"},
        {"YL", "The height of the tile"},
        {"U", u},
        {"V", v},
        {"UL", "The width of the portion of the texture to be drawn. This value is in texels."},
        {"VL", "The height of the portion of the texture to be drawn. This value is in texels."},
    };
    const std::vector<std::pair<const char*, const char*>> rotatedTileHelp = {
        {"XL", "The width of the tile"},
        {"YL", "The height of the tile"},
        {"U", u},
        {"V", v},
        {"UL", "The width of the portion of the texture to be drawn. This value is in texels"},
        {"VL", "The height of the portion of the texture to be drawn. This value is in texels"},
        {"AnchorX",
         "The horizontal position in pixels relative to the top-left corner of the tile to use as the "
         "pivot point for the rotation"},
        {"AnchorY",
         "The vertical position in pixels relative to the top-left corner of the tile to use as the "
         "pivot point for the rotation."},
    };
    for (const bool rotated : {false, true}) {
        SCOPED_TRACE(rotated ? "rotated tile" : "tile");
        // Leaves the new tile alone on the canvas, so a label such as "XL" is found in its panel.
        plugin.canvasItems.clear();
        if (rotated)
            addDirectly<CanvasDrawRotatedTile>();
        else
            addDirectly<CanvasDrawTile>();
        ui.runFrame();
        const float spacing = ImGui::GetStyle().ItemSpacing.x;
        // Both tables are named vectors of the same type, so the conditional picks one without
        // copying it and the references in the loop stay valid.
        for (const auto& [label, help] : rotated ? rotatedTileHelp : tileHelp) {
            SCOPED_TRACE(label);
            const RecordedItem& slider = item(label);
            // The recorded box ends after the slider's label, and the marker follows one item
            // spacing later. With an end at 300 and a spacing of 8, the pointer goes to 312, four
            // pixels into the marker.
            hoverAt(ImVec2(slider.max.x + spacing + 4.0f, (slider.min.y + slider.max.y) * 0.5f));
            // Comparing with this slider's own sentence catches markers that were swapped, for
            // instance the texts of UL and VL.
            EXPECT_NE(shownText(help), nullptr);
            EXPECT_NE(shownText(typedValueNote), nullptr) << "under it, how to type an exact value";
        }
    }
}

// The rotator stores pitch, yaw, roll; the panel shows pitch, roll, yaw, top to bottom.
TEST_F(PropertyPanels, TheRotatedTileShowsPitchRollYawInThatOrder) {
    // A smaller y is higher on the screen, so two comparisons fix the order of the three sliders.
    addDirectly<CanvasDrawRotatedTile>();
    ui.runFrame();
    EXPECT_LT(item("Pitch").min.y, item("Roll").min.y);
    EXPECT_LT(item("Roll").min.y, item("Yaw").min.y);
}

// ---------------------------------------------------------------- textured items

const std::vector<unsigned char> png640x480 = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A,
                                               0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
                                               0x00, 0x00, 0x02, 0x80, 0x00, 0x00, 0x01, 0xE0};

// Alpha is not looked at, and a component above one still counts as full.
bool isRed(const ImVec4& c) {
    return c.x >= 1.0f && c.y == 0.0f && c.z == 0.0f;
}
bool isGreen(const ImVec4& c) {
    return c.x == 0.0f && c.y >= 1.0f && c.z == 0.0f;
}

// Sets up one file for each outcome, then puts the paths into the same item one after another and
// reads the status text and its colour.
TEST_F(PropertyPanels, ThePathStatusSaysWhetherTheFileCanBeApplied) {
    writeFile("upper.PNG", png640x480);
    writeFile("a.png", png640x480);
    // Empty files will do here: the status goes by the path and by whether a file is there, not by
    // the content.
    writeFile("b.jpg", {});
    writeFile("c.jpeg", {});
    // There is no dot in this name, yet it is accepted, which fixes that the ending is compared as
    // plain text and not as a file extension.
    writeFile("djpeg", {});
    writeFile("photo.bmp", {});
    // A folder with an image's name exists on disk but must still be reported as a missing file.
    std::filesystem::create_directory(folder / "folder.png");
    struct Case {
        const char* path;
        const char* status;
        bool green;
    };
    // "E:/" leads to the fixture's folder, so "E:/a.png" is the file written above as "a.png". The
    // bitmap exists, so it gets as far as the complaint about its type, while a missing file is
    // reported as missing.
    const std::vector<Case> cases = {
        {"", "File doesn't exists !", false},
        {"E:/missing.png", "File doesn't exists !", false},
        {"E:/folder.png", "File doesn't exists !", false},
        {"E:/upper.PNG", "You can apply ;)", true},
        {"E:/photo.bmp", "Need png, jpg or jpeg !", false},
        {"E:/a.png", "You can apply ;)", true},
        {"E:/b.jpg", "You can apply ;)", true},
        {"E:/c.jpeg", "You can apply ;)", true},
        {"E:/djpeg", "You can apply ;)", true},
    };
    auto texture = addDirectly<CanvasDrawTexture>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        writeFixedText(texture->texturePath, c.path);
        ui.runFrame();
        const ShownText* status = shownText(c.status);
        // Stops the test when the text is absent, since its colour is read through the pointer
        // next.
        ASSERT_NE(status, nullptr);
        EXPECT_TRUE(c.green ? isGreen(status->color) : isRed(status->color));
    }
}

// The file appears between two frames with no click or edit in between, so the status has to be
// worked out again as the panel is drawn.
TEST_F(PropertyPanels, EveryTexturedPanelFollowsTheFileOnDiskFrameByFrame) {
    writeFixedText(addDirectly<CanvasDrawTexture>()->texturePath, "E:/late.png");
    writeFixedText(addDirectly<CanvasDrawTile>()->texturePath, "E:/late.png");
    writeFixedText(addDirectly<CanvasDrawRotatedTile>()->texturePath, "E:/late.png");
    for (std::int32_t index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        // Each kind has to start without the file. On the first pass there is nothing to remove,
        // which is no error; later passes remove what the pass before wrote.
        std::filesystem::remove(folder / "late.png");
        plugin.selectedIndex = index;
        ui.runFrame();
        EXPECT_TRUE(shows("Texture Path : "));
        EXPECT_NE(shownText("File doesn't exists !"), nullptr);
        writeFile("late.png", png640x480);
        ui.runFrame();
        EXPECT_NE(shownText("You can apply ;)"), nullptr);
    }
}

// The same "Select" button is looked for before, during and after, so the test follows the browser
// from closed to open and back for all three kinds.
TEST_F(PropertyPanels, OpenFileExplorerOpensTheKindsBrowserWhichStaysDrawn) {
    addDirectly<CanvasDrawTexture>();
    addDirectly<CanvasDrawTile>();
    addDirectly<CanvasDrawRotatedTile>();
    for (std::int32_t index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        plugin.selectedIndex = index;
        ui.runFrame();
        EXPECT_FALSE(drawn("Select", "Select an image"));
        ui.click("Open file explorer");
        // Two frames go by after the click, so the browser has to remain open by itself and not
        // just appear for the frame of the click.
        ui.runFrame();
        ui.runFrame();
        EXPECT_TRUE(drawn("Select", "Select an image")) << "opened in the scope the browser draws in";
        // Closing it here lets the next kind begin with no browser shown; otherwise the check at
        // the top of the loop would fail.
        ui.click("Cancel", "Select an image");
        ui.runFrame();
        EXPECT_FALSE(drawn("Select", "Select an image"));
    }
}

// One click does two things: it takes the size from the file's header, here 640 by 480, and loads
// the image. With the size known, the fields for entering it by hand stay hidden.
TEST_F(PropertyPanels, ApplyTextureReadsTheSizeThenLoads) {
    writeFile("pic.png", png640x480);
    auto texture = addDirectly<CanvasDrawTexture>();
    writeFixedText(texture->texturePath, "E:/pic.png");
    ui.runFrame();
    ui.click("Apply Texture");
    EXPECT_EQ(texture->dimensions.x, 640.0f);
    EXPECT_EQ(texture->dimensions.y, 480.0f);
    EXPECT_FALSE(texture->dimensionsUnknown);
    EXPECT_TRUE(texture->loaded);
    EXPECT_NE(texture->image, nullptr);
    EXPECT_FALSE(shows("Set Dimensions"));
}

TEST_F(PropertyPanels, ApplyTextureIsOneStepThatUndoes) {
    writeFile("pic.png", png640x480);
    auto texture = addDirectly<CanvasDrawTexture>();
    writeFixedText(texture->texturePath, "E:/pic.png");
    plugin.selectedIndex = 0;
    // Cleared after the set-up, so the single step counted below can come from nothing but the
    // click.
    plugin.editing->history.clear();
    ui.runFrame();
    ui.click("Apply Texture");
    ASSERT_TRUE(texture->loaded);
    EXPECT_EQ(plugin.editing->history.undoSteps(), 1u);
    EXPECT_EQ(plugin.editing->history.undoName(), "Apply Texture");
    plugin.editing->history.undo();
    // The item is fetched from the canvas again because an undo may put another object in its
    // place, while `texture` still holds the one from before. The cast to a reference throws if
    // the kind has changed.
    const auto& restored = dynamic_cast<CanvasDrawTexture&>(*plugin.canvasItems[0]);
    EXPECT_FALSE(restored.loaded);
    EXPECT_EQ(restored.image, nullptr);
    // Ten is the width from before the click, so the undo takes back the size that was read along
    // with the image. The path was set earlier and stays.
    EXPECT_EQ(restored.dimensions.x, 10.0f);
    EXPECT_STREQ(restored.texturePath, "E:/pic.png");
}

TEST_F(PropertyPanels, ApplyTextureAsksForTheSizeWhenTheHeaderGivesNone) {
    writeFile("pic.png", {0x89, 0x50, 0x4E, 0x47}); // too short for a header
    auto texture = addDirectly<CanvasDrawTexture>();
    // Values unlike the item's starting size, so it shows that a failed read keeps what was
    // entered and does not reset it.
    texture->dimensions = {33.0f, 44.0f};
    writeFixedText(texture->texturePath, "E:/pic.png");
    ui.runFrame();
    ui.click("Apply Texture");
    EXPECT_TRUE(texture->dimensionsUnknown);
    EXPECT_EQ(texture->dimensions.x, 33.0f);
    EXPECT_EQ(texture->dimensions.y, 44.0f);
    EXPECT_TRUE(shows("Set Dimensions")) << "in the frame of the click";
    EXPECT_TRUE(drawn("X"));
    EXPECT_TRUE(drawn("Y"));
    EXPECT_TRUE(texture->loaded) << "the loader looks at the name only";

    // The same path now has a full header, so applying again must read the file afresh, clear the
    // flag and hide the size fields.
    writeFile("pic.png", png640x480);
    ui.click("Apply Texture");
    EXPECT_FALSE(texture->dimensionsUnknown);
    EXPECT_EQ(texture->dimensions.x, 640.0f);
    EXPECT_FALSE(shows("Set Dimensions"));
    EXPECT_FALSE(drawn("X"));
}

TEST_F(PropertyPanels, ApplyTextureOnAnEmptyPathReportsThroughTheLoader) {
    auto texture = addDirectly<CanvasDrawTexture>();
    ui.runFrame();
    ui.click("Apply Texture");
    // An empty path gives no header to read, so the size counts as unknown, as it does for a file
    // that is too short.
    EXPECT_TRUE(texture->dimensionsUnknown);
    EXPECT_FALSE(texture->loaded);
    // The whole log is compared, so a second message from the same click would fail the test too.
    EXPECT_EQ(runtime.logLines(), std::vector<std::string>{"Texture : path is empty !"});
}

TEST_F(PropertyPanels, ApplyTextureOnTilesLoadsWithoutTouchingASize) {
    writeFile("pic.png", png640x480);
    auto tile = addDirectly<CanvasDrawTile>();
    auto rotated = addDirectly<CanvasDrawRotatedTile>();
    writeFixedText(tile->texturePath, "E:/pic.png");
    writeFixedText(rotated->texturePath, "E:/missing.png");
    // A full copy from before the click, as `tile` itself is what the panel edits. XL, YL, UL and
    // VL must keep these values and not take on the picture's 640 by 480.
    const CanvasDrawTile tileBefore = *tile;
    // Both tiles are on the canvas and both panels have an "Apply Texture" button, so the
    // selection decides which tile is loaded.
    plugin.selectedIndex = 0;
    ui.runFrame();
    ui.click("Apply Texture");
    EXPECT_TRUE(tile->loaded);
    EXPECT_NE(tile->image, nullptr);
    EXPECT_EQ(tile->xl, tileBefore.xl);
    EXPECT_EQ(tile->yl, tileBefore.yl);
    EXPECT_EQ(tile->ul, tileBefore.ul);
    EXPECT_EQ(tile->vl, tileBefore.vl);

    // The second tile names a file that does not exist, to show that a failed load leaves it
    // unloaded.
    plugin.selectedIndex = 1;
    ui.runFrame();
    ui.click("Apply Texture");
    EXPECT_FALSE(rotated->loaded);
    // Just the last line is compared, because the first tile's load may have logged something
    // before it.
    EXPECT_EQ(runtime.logLines().back(), "Texture : File doesn't exists !");
}
} // namespace
