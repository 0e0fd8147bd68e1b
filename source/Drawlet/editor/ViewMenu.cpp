/*
 * Draws the "View" menu, which reads its tick marks from the preview and the anchoring and passes
 * each choice back to them. While a preview size is set, drawCanvas shows copies of the items,
 * laid out with the scaling chosen here, instead of the editable canvas.
 */
#include "Drawlet/editor/ViewMenu.h"

#include <imgui.h>

#include "Drawlet/Drawlet.h"
#include "Drawlet/anchors/Anchoring.h"
#include "Drawlet/editor/EscapeKey.h"
#include "Drawlet/preview/ScreenPreview.h"

namespace {
void renderPreviewMenu(ScreenPreview& preview) {
    if (!ImGui::BeginMenu("Preview")) return;
    closeOnEscape();
    // An empty size means no preview. It equals none of the choices, so "Off" is then the only
    // ticked entry.
    if (ImGui::MenuItem("Off", nullptr, !preview.size())) preview.show(std::nullopt);
    for (const PreviewChoice& choice : previewChoices)
        if (ImGui::MenuItem(choice.label, nullptr, preview.size() == choice.size)) preview.show(choice.size);
    ImGui::EndMenu();
}

void renderScalingMenu(Anchoring& anchoring) {
    if (!ImGui::BeginMenu("Anchored items on another size")) return;
    closeOnEscape();
    // Read once, so both ticks show the same state even in the frame a click changes it.
    const AnchorScaling scaling = anchoring.scaling();
    if (ImGui::MenuItem("Keep their pixel sizes", nullptr, scaling == AnchorScaling::KeepPixels))
        anchoring.chooseScaling(AnchorScaling::KeepPixels);
    if (ImGui::MenuItem("Scale with the screen's height", nullptr, scaling == AnchorScaling::ScreenHeight))
        anchoring.chooseScaling(AnchorScaling::ScreenHeight);
    ImGui::EndMenu();
}
} // namespace

void renderViewMenu(Drawlet& plugin) {
    if (!ImGui::BeginMenu("View")) return;
    closeOnEscape();
    renderPreviewMenu(*plugin.preview);
    renderScalingMenu(*plugin.anchoring);
    ImGui::EndMenu();
}
