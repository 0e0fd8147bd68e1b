/*
 * Draws the property panels of the text, box, line, rectangle and triangle items. Each method
 * edits the item behind its shared pointer directly, so a moved slider is already in the fields
 * that the canvas drawing reads, with no apply step. Position sliders take their upper ends from
 * canvasSize.seen(), which drawCanvas keeps up to date. ImGui uses the labels as ids too, so two
 * rows of one panel need different labels.
 */
#include <imgui.h>

#include "Drawlet/Drawlet.h"
#include "Drawlet/editor/PanelWidgets.h"

namespace {
// The outlined and the filled box have the same fields, so they share one panel.
template <typename BoxItem> void renderBoxPanel(BoxItem& item, Vector2 screen) {
    renderNameRows(item.name);
    // The negative start lets a box be moved past the left and top edges. On a 1920 by 1080
    // canvas, x slides from -600 to 1920 and y from -600 to 1080. The range bounds dragging only:
    // a value typed into the slider can pass it.
    renderPointSliders("Position X", "Position Y", item.position, -600, screen.x, -600, screen.y);
    ImGui::NewLine();
    renderPointSliders("SizeX", "SizeY", item.size, 0, screen.x, 0, screen.y);
    ImGui::NewLine();
    renderFieldSlider("Opacity", item.opacity, opacityField);
    renderColorRows(item.color);
}

// Name and the two end points, as the line and the rectangle show them.
template <typename TwoPointItem> void renderTwoPointRows(TwoPointItem& item, Vector2 screen) {
    renderNameRows(item.name);
    renderPointSliders("Start Pos X", "Start Pos Y", item.start, 0, screen.x, 0, screen.y);
    renderPointSliders("End Pos X", "End Pos Y", item.end, 0, screen.x, 0, screen.y);
    ImGui::NewLine();
}
} // namespace

void Drawlet::renderStringProperties(std::shared_ptr<CanvasDrawString> item) {
    // The label follows the check box from the next frame on: it is chosen before the box is drawn.
    ImGui::Text(item->loadCvar ? "Type a cvar : " : "Text : ");
    // The same buffer holds either the text itself or a variable's name. resolveDisplayText picks
    // by loadCvar when the item is drawn, and shows "N/A" when no variable has the name.
    ImGui::InputTextWithHint("##name", "", item->text, sizeof item->text);
    ImGui::SameLine();
    renderCheckbox("Load a cvar", item->loadCvar);
    ImGui::NewLine();
    const Vector2 screen = canvasSize.seen();
    renderPointSliders("Position X", "Position Y", item->position, -600, screen.x, -600, screen.y);
    ImGui::NewLine();
    renderFieldSlider("xScale", item->xScale, textScaleField("xScale"));
    renderFieldSlider("yScale", item->yScale, textScaleField("yScale"));
    ImGui::NewLine();
    renderFieldSlider("Opacity", item->opacity, opacityField);
    renderColorRows(item->color);
    ImGui::NewLine();
    renderCheckbox("Drop Shadow", item->dropShadow);
    renderCheckbox("Wrap Text", item->wrapText);
}

void Drawlet::renderBoxProperties(std::shared_ptr<CanvasDrawBox> item) {
    renderBoxPanel(*item, canvasSize.seen());
}

void Drawlet::renderFillBoxProperties(std::shared_ptr<CanvasDrawFillBox> item) {
    renderBoxPanel(*item, canvasSize.seen());
}

void Drawlet::renderLineProperties(std::shared_ptr<CanvasDrawLine> item) {
    renderTwoPointRows(*item, canvasSize.seen());
    renderFieldSlider("width", item->width, lineWidthField);
    ImGui::NewLine();
    renderFieldSlider("Opacity", item->opacity, opacityField);
    renderColorRows(item->color);
}

void Drawlet::renderRectProperties(std::shared_ptr<CanvasDrawRect> item) {
    renderTwoPointRows(*item, canvasSize.seen());
    renderFieldSlider("Opacity", item->opacity, opacityField);
    renderColorRows(item->color);
}

void Drawlet::renderFillTriangleProperties(std::shared_ptr<CanvasDrawFillTriangle> item) {
    // One copy of the size serves all three corners, so their sliders share the same limits within
    // a frame.
    const Vector2 screen = canvasSize.seen();
    renderNameRows(item->name);
    renderPointSliders("p1 X", "p1 Y", item->p1, 0, screen.x, 0, screen.y);
    renderPointSliders("p2 X", "p2 Y", item->p2, 0, screen.x, 0, screen.y);
    renderPointSliders("p3 X", "p3 Y", item->p3, 0, screen.x, 0, screen.y);
    ImGui::NewLine();
    renderFieldSlider("Opacity(doesn't work idk why)", item->opacity, opacityField);
    renderColorRows(item->color);
}
