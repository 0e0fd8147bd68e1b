/*
 * Draws the property panels of the three image kinds: texture, tile and rotated tile. Each panel
 * starts with the name and the path row. Typing a path only changes the text; the image is loaded
 * in the frame "Apply Texture" is pressed, when renderTexturePathRow returns true. The other rows
 * write into the item at once. The two tile kinds share the sliders for their size and for the
 * part of the image they show, while the plain texture is sized by its scale and its dimensions.
 */
#include <imgui.h>
#include <string>

#include "Drawlet/Drawlet.h"
#include "Drawlet/editing/Editing.h"
#include "Drawlet/editor/HelpMarker.h"
#include "Drawlet/editor/PanelWidgets.h"
#include "Drawlet/editor/TexturePathRow.h"
#include "Drawlet/images/ImageProbes.h"
#include "Drawlet/images/LoadProblems.h"

namespace {
// A float slider with its help marker to the right, which also tells how to type a value.
void renderExplainedSlider(const char* label, float& value, float max, const char* help) {
    // For ranges known only while drawing, such as a tile's width, whose upper end is the current
    // canvas width. The overload below takes a fixed field description instead.
    ImGui::SliderFloat(label, &value, 0.0f, max, "%.3f");
    ImGui::SameLine();
    helpMarker(help, typedValueNote);
}

// A slider over the field's range with its help marker to the right.
void renderExplainedSlider(const char* label, float& value, const FieldInfo& field, const char* help) {
    renderFieldSlider(label, value, field);
    ImGui::SameLine();
    helpMarker(help, typedValueNote);
}

// XL to VL of the tile kinds. The tile panel ends the UL and VL help texts with a full stop,
// the rotated tile panel does not.
template <class Tile> void renderTileRectangleSliders(Tile& item, Vector2 screen, const char* sourceSizeEnd) {
    // XL and YL are the size drawn on the canvas; U, V, UL and VL choose the part of the image
    // that fills it. The two are independent, so changing XL alone stretches the picture.
    renderExplainedSlider("XL", item.xl, float(screen.x), "The width of the tile");
    renderExplainedSlider("YL", item.yl, float(screen.y), "The height of the tile");
    renderExplainedSlider("U", item.u, sourceField("u"),
                          "The horizontal position of the upper left corner of the portion of the texture to "
                          "be drawn. This value is in texels");
    renderExplainedSlider(
        "V", item.v, sourceField("v"),
        "The vertical position of the upper left corner of the portion of the texture to be "
        "drawn. This value is in texels");
    // Named strings, because c_str() points into them and they must live until the slider calls
    // below are done.
    const std::string widthHelp =
        std::string("The width of the portion of the texture to be drawn. This value is in texels") +
        sourceSizeEnd;
    const std::string heightHelp =
        std::string("The height of the portion of the texture to be drawn. This value is in texels") +
        sourceSizeEnd;
    renderExplainedSlider("UL", item.ul, sourceField("ul"), widthHelp.c_str());
    renderExplainedSlider("VL", item.vl, sourceField("vl"), heightHelp.c_str());
}

// The size is read from the file's header; when it cannot be, the panel asks for it by hand.
void probeTextureSize(CanvasDrawTexture& item) {
    // Cleared first, so a successful read takes the manual sliders away again. A header of 512 by
    // 256 gives dimensions {512, 256}; after a failed read the earlier dimensions stay as the
    // starting values.
    item.dimensionsUnknown = false;
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (readImageSize(item.texturePath, width, height))
        item.dimensions = {static_cast<float>(width), static_cast<float>(height)};
    else
        item.dimensionsUnknown = true;
}
} // namespace

void Drawlet::renderTextureProperties(std::shared_ptr<CanvasDrawTexture> item) {
    renderNameRows(item->name);
    // The browser callback captures by reference, which holds because the row calls it before
    // returning and does not keep it.
    if (renderTexturePathRow(item->texturePath, item->image.get(), *loadProblems,
                             [&] { renderTextureFileBrowser(item); })) {
        editing->panelEdits.name("Apply Texture");
        probeTextureSize(*item);
        loadTexture(item);
    }
    ImGui::NewLine();
    const Vector2 screen = canvasSize.seen();
    // On a 1920 by 1080 canvas x runs from -1920 to 1920 and y from -1080 to 1080, so an image can
    // be slid a full screen past the left or top edge.
    renderPointSliders("Position X", "Position Y", item->position, -screen.x, screen.x, -screen.y, screen.y);
    ImGui::NewLine();
    // Tested after the path row, so the sliders appear in the same frame as an Apply that could
    // not read the size.
    if (item->dimensionsUnknown) {
        ImGui::Text("Set Dimensions");
        ImGui::SliderFloat("X", &item->dimensions.x, 0.0f, float(screen.x), "%.3f");
        ImGui::SliderFloat("Y", &item->dimensions.y, 0.0f, float(screen.y), "%.3f");
        ImGui::NewLine();
    }
    renderFieldSlider("Scale", item->scale, imageScaleField);
    ImGui::NewLine();
    renderFieldSlider("Opacity", item->opacity, opacityField);
    renderColorRows(item->color);
    ImGui::NewLine();
}

void Drawlet::renderTileProperties(std::shared_ptr<CanvasDrawTile> item) {
    renderNameRows(item->name);
    if (renderTexturePathRow(item->texturePath, item->image.get(), *loadProblems,
                             [&] { renderTileFileBrowser(item); })) {
        editing->panelEdits.name("Apply Texture");
        // No size probe here: a tile is drawn at its own XL and YL, whatever the image measures.
        loadTexture(item);
    }
    ImGui::NewLine();
    const Vector2 screen = canvasSize.seen();
    renderPointSliders("Position X", "Position Y", item->position, -screen.x, screen.x, -screen.y, screen.y);
    ImGui::NewLine();
    renderTileRectangleSliders(*item, screen, ".");
    // Colour only, with no opacity row: the tile's draw uses full alpha unless a colour rule or
    // the faint look of a hidden item changes it.
    renderColorRows(item->color);
    ImGui::NewLine();
}

void Drawlet::renderRotatedTileProperties(std::shared_ptr<CanvasDrawRotatedTile> item) {
    renderNameRows(item->name);
    if (renderTexturePathRow(item->texturePath, item->image.get(), *loadProblems,
                             [&] { renderRotatedTileFileBrowser(item); })) {
        editing->panelEdits.name("Apply Texture");
        loadTexture(item);
    }
    ImGui::NewLine();
    const Vector2 screen = canvasSize.seen();
    renderPointSliders("Position X", "Position Y", item->position, -600, screen.x, -600, screen.y);
    ImGui::NewLine();
    // Pitch and Roll reach equally far to both sides of zero, while Yaw takes the range of its own
    // field description.
    const int tilt = int(rotationTiltReach);
    ImGui::SliderInt("Pitch", &item->rotation.Pitch, -tilt, tilt, "%d");
    ImGui::SliderInt("Roll", &item->rotation.Roll, -tilt, tilt, "%d");
    renderFieldSlider("Yaw", item->rotation.Yaw, rotationField);
    ImGui::NewLine();
    // No colour rows follow, because a rotated tile is drawn in plain white; the only colour it
    // stores for editing is the marker's.
    renderTileRectangleSliders(*item, screen, "");
    ImGui::NewLine();
    renderExplainedSlider("AnchorX", item->anchorX, anchorField("anchorX"),
                          "The horizontal position in pixels relative to the top-left corner of the tile to "
                          "use as the pivot point for the rotation");
    renderExplainedSlider(
        "AnchorY", item->anchorY, anchorField("anchorY"),
        "The vertical position in pixels relative to the top-left corner of the tile to use "
        "as the pivot point for the rotation.");
    // The marker's corner is drawn at anchor times size plus position: AnchorX 0.5, XL 200 and
    // position x 100 put it at x 200.
    renderCheckbox("Draw Marker At Anchor", item->drawMarker);
    // Read after the check box, so unticking it hides the marker's settings in the same frame.
    if (item->drawMarker) {
        // The swatch without number inputs and the narrow widths keep the marker's settings on the
        // check box's line. Each pushed width is popped at once, so later rows keep theirs.
        ImGui::SameLine();
        ImGui::ColorEdit3("Color", item->markerColor, ImGuiColorEditFlags_NoInputs);
        ImGui::SameLine();
        ImGui::PushItemWidth(50.0f);
        renderFieldSlider("Size", item->markerSize, markerSizeField);
        ImGui::PopItemWidth();
        ImGui::SameLine();
        ImGui::PushItemWidth(100.0f);
        renderFieldSlider("Opacity", item->markerOpacity, markerOpacityField);
        ImGui::PopItemWidth();
    }
}
