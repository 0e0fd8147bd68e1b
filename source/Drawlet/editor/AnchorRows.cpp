/*
 * Draws the choice of screen anchor and the offset measured from it. A click in the grid is
 * gathered first and written to the item once all the choices are drawn; the offset is measured
 * after that, so a new anchor's offset shows in the same frame. Both kinds of change are named in
 * the panel's edit report.
 */
#include "Drawlet/editor/AnchorRows.h"

#include <cmath>
#include <imgui.h>

#include "Drawlet/Drawlet.h"
#include "Drawlet/anchors/AnchorMoves.h"
#include "Drawlet/editing/SelectionWatch.h"
#include "Drawlet/editor/HelpMarker.h"

namespace {
// By row from the top-left.
const char* const anchorChoiceLabels[anchorPointCount] = {
    "Top left", "Top", "Top right", "Left", "Centre", "Right", "Bottom left", "Bottom", "Bottom right"};

// The pushed id keeps short labels such as "Top" apart from equal labels elsewhere in the window,
// and the fixed width lines the columns up.
bool anchorChoice(const char* label, bool chosen) {
    ImGui::PushID("screenAnchor");
    const bool clicked = ImGui::Selectable(label, chosen, 0, ImVec2(ImGui::GetFontSize() * 7.0f, 0.0f));
    ImGui::PopID();
    return clicked;
}
} // namespace

void renderAnchorRows(Drawlet& plugin, CanvasItem& item, PanelEditReport& edits) {
    ImGui::Separator();
    ImGui::TextUnformatted("Screen anchor");
    ImGui::SameLine();
    helpMarker("When the screen's size changes, an anchored item keeps its offset from that point of "
               "the screen (its own matching point: corner to corner, centre to centre). None keeps its "
               "pixel position.");
    ScreenAnchor chosen = item.screenAnchor;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const ScreenAnchor anchor = anchorAt(column, row);
            if (column > 0) ImGui::SameLine();
            if (anchorChoice(anchorChoiceLabels[row * 3 + column], item.screenAnchor == anchor))
                chosen = anchor;
        }
    if (anchorChoice("None", item.screenAnchor == ScreenAnchor::None)) chosen = ScreenAnchor::None;
    // Clicking the anchor already set changes nothing and names no edit.
    if (chosen != item.screenAnchor) {
        item.screenAnchor = chosen;
        edits.name("Anchor");
    }
    // Shown without an anchor too, greyed, so the window keeps its rows as anchors come and go.
    const Vector2 canvas = plugin.canvasSize.seen();
    const std::optional<PlanePoint> offset = anchorOffset(item, canvas);
    int typed[2] = {0, 0};
    // Whole pixels are shown, halves rounded away from zero: 12.4 reads 12 and -3.5 reads -4.
    // Without an offset both stay 0.
    if (offset)
        typed[0] = static_cast<int>(std::lround(offset->x)),
        typed[1] = static_cast<int>(std::lround(offset->y));
    ImGui::BeginDisabled(!offset);
    if (ImGui::InputInt2("anchor offset", typed) && offset) {
        moveToOffset(item, {double(typed[0]), double(typed[1])}, canvas);
        edits.name("Anchor Offset");
    }
    ImGui::EndDisabled();
}
