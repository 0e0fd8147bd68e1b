#include <imgui.h>
#include <string>

#include "Drawlet/Drawlet.h"
#include "Drawlet/canvas/CanvasSize.h"
#include "Drawlet/editor/HelpMarker.h"
#include "Drawlet/editor/PanelWidgets.h"
#include "Drawlet/editor/TexturePathRow.h"
#include "Drawlet/images/ImageProbes.h"

namespace {
// A float slider with its help marker to the right.
void renderExplainedSlider(const char* label, float& value, float max, const char* help) {
    ImGui::SliderFloat(label, &value, 0.0f, max, "%.3f");
    ImGui::SameLine();
    helpMarker(help);
}

// XL to VL of the tile kinds. The tile panel ends the UL and VL help texts with a full stop,
// the rotated tile panel does not.
template <class Tile> void renderTileRectangleSliders(Tile& item, const char* sourceSizeEnd) {
    const Vector2 screen = seenCanvasSize();
    renderExplainedSlider("XL", item.xl, float(screen.x), "The width of the tile");
    renderExplainedSlider("YL", item.yl, float(screen.y), "The height of the tile");
    renderExplainedSlider("U", item.u, 10000.0f,
                          "The horizontal position of the upper left corner of the portion of the texture to "
                          "be drawn. This value is in texels");
    renderExplainedSlider(
        "V", item.v, 10000.0f,
        "The vertical position of the upper left corner of the portion of the texture to be "
        "drawn. This value is in texels");
    const std::string widthHelp =
        std::string("The width of the portion of the texture to be drawn. This value is in texels") +
        sourceSizeEnd;
    const std::string heightHelp =
        std::string("The height of the portion of the texture to be drawn. This value is in texels") +
        sourceSizeEnd;
    renderExplainedSlider("UL", item.ul, 10000.0f, widthHelp.c_str());
    renderExplainedSlider("VL", item.vl, 10000.0f, heightHelp.c_str());
}

// The size is read from the file's header; when it cannot be, the panel asks for it by hand.
void probeTextureSize(CanvasDrawTexture& item) {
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
    if (renderTexturePathRow(item->texturePath, item->image.get(), [&] { renderTextureFileBrowser(item); })) {
        probeTextureSize(*item);
        loadTexture(item);
    }
    ImGui::NewLine();
    const Vector2 screen = seenCanvasSize();
    renderPointSliders("Position X", "Position Y", item->position, -screen.x, screen.x, -screen.y, screen.y);
    ImGui::NewLine();
    if (item->dimensionsUnknown) {
        ImGui::Text("Set Dimensions");
        ImGui::SliderFloat("X", &item->dimensions.x, 0.0f, float(screen.x), "%.3f");
        ImGui::SliderFloat("Y", &item->dimensions.y, 0.0f, float(screen.y), "%.3f");
        ImGui::NewLine();
    }
    ImGui::SliderFloat("Scale", &item->scale, 0.0f, 10.0f, "%.3f");
    ImGui::NewLine();
    ImGui::SliderInt("Opacity", &item->opacity, 0, 255, "%d");
    renderColorRows(item->color);
    ImGui::NewLine();
}

void Drawlet::renderTileProperties(std::shared_ptr<CanvasDrawTile> item) {
    renderNameRows(item->name);
    if (renderTexturePathRow(item->texturePath, item->image.get(), [&] { renderTileFileBrowser(item); }))
        loadTexture(item);
    ImGui::NewLine();
    const Vector2 screen = seenCanvasSize();
    renderPointSliders("Position X", "Position Y", item->position, -screen.x, screen.x, -screen.y, screen.y);
    ImGui::NewLine();
    renderTileRectangleSliders(*item, ".");
    renderColorRows(item->color);
    ImGui::NewLine();
}

void Drawlet::renderRotatedTileProperties(std::shared_ptr<CanvasDrawRotatedTile> item) {
    renderNameRows(item->name);
    if (renderTexturePathRow(item->texturePath, item->image.get(),
                             [&] { renderRotatedTileFileBrowser(item); }))
        loadTexture(item);
    ImGui::NewLine();
    const Vector2 screen = seenCanvasSize();
    renderPointSliders("Position X", "Position Y", item->position, -600, screen.x, -600, screen.y);
    ImGui::NewLine();
    ImGui::SliderInt("Pitch", &item->rotation.Pitch, -600, 600, "%d");
    ImGui::SliderInt("Roll", &item->rotation.Roll, -600, 600, "%d");
    ImGui::SliderInt("Yaw", &item->rotation.Yaw, -100000, 100000, "%d");
    ImGui::NewLine();
    renderTileRectangleSliders(*item, "");
    ImGui::NewLine();
    renderExplainedSlider("AnchorX", item->anchorX, 1.0f,
                          "The horizontal position in pixels relative to the top-left corner of the tile to "
                          "use as the pivot point for the rotation");
    renderExplainedSlider(
        "AnchorY", item->anchorY, 1.0f,
        "The vertical position in pixels relative to the top-left corner of the tile to use "
        "as the pivot point for the rotation.");
    ImGui::Checkbox("Draw Marker At Anchor", &item->drawMarker);
    // Read after the check box, so unticking it hides the marker's settings in the same frame.
    if (item->drawMarker) {
        ImGui::SameLine();
        ImGui::ColorEdit3("Color", item->markerColor, ImGuiColorEditFlags_NoInputs);
        ImGui::SameLine();
        ImGui::PushItemWidth(50.0f);
        ImGui::SliderInt("Size", &item->markerSize, 0, 20, "%d");
        ImGui::PopItemWidth();
        ImGui::SameLine();
        ImGui::PushItemWidth(100.0f);
        ImGui::SliderInt("Opacity", &item->markerOpacity, 0, 255, "%d");
        ImGui::PopItemWidth();
    }
}
