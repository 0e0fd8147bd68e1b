#include "Drawlet/editor/PanelWidgets.h"

#include <imgui.h>

#include "Drawlet/editor/EditorWindow.h"
#include "Drawlet/images/ImageProbes.h"

void renderNameRows(char (&name)[100]) {
    ImGui::Text("Item Name : ");
    ImGui::InputTextWithHint("##name", "", name, sizeof name);
    ImGui::NewLine();
}

void renderPointSliders(const char* labelX, const char* labelY, Vector2& point, int minX, int maxX, int minY,
                        int maxY) {
    ImGui::SliderInt(labelX, &point.x, minX, maxX, "%d");
    ImGui::SliderInt(labelY, &point.y, minY, maxY, "%d");
}

void renderColorRows(float (&color)[3]) {
    ImGui::ColorEdit3("Color", color);
    ImGui::Text("Float values : Red : %f", color[0]);
    ImGui::SameLine();
    ImGui::Text("Green : %f", color[1]);
    ImGui::SameLine();
    ImGui::Text("Blue : %f", color[2]);
}

namespace {
// Checked anew every frame, so the text follows the file on disk as it comes and goes.
void renderPathStatus(const char* texturePath) {
    const ImVec4 red(255.0f, 0.0f, 0.0f, 1.0f); // saturated to pure red when packed
    const ImVec4 green(0.0f, 255.0f, 0.0f, 1.0f);
    if (!fileExists(texturePath))
        ImGui::TextColored(red, "File doesn't exists !");
    else if (!hasImageExtension(texturePath))
        ImGui::TextColored(red, "Need png, jpg or jpeg !");
    else
        ImGui::TextColored(green, "You can apply ;)");
}
} // namespace

bool renderTexturePathRow(char (&texturePath)[128], const std::function<void()>& renderBrowser) {
    ImGui::Text("Texture Path : ");
    ImGui::InputTextWithHint("##texturepath", "", texturePath, sizeof texturePath);
    ImGui::SameLine();
    renderPathStatus(texturePath);
    // Opened in the details pane's id scope, where the browser begins its popup of the same name.
    if (ImGui::Button("Open file explorer")) ImGui::OpenPopup("Select an image");
    renderBrowser();
    ImGui::SameLine();
    const bool apply = ImGui::Button("Apply Texture");
    if (apply) namePanelEdit("Apply Texture");
    return apply;
}
