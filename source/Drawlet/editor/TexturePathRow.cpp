#include "Drawlet/editor/TexturePathRow.h"

#include <imgui.h>
#include <string_view>

#include "Drawlet/editor/EditorWindow.h"
#include "Drawlet/images/ImageProbes.h"
#include "pluginsdk/ImageWrapper.h"

namespace {
// Checked anew every frame, so the text follows the file on disk as it comes and goes. A failed
// Apply is remembered by the item's image, and shown until the path is edited.
void renderPathStatus(const char* texturePath, const ImageWrapper* lastImage) {
    const ImVec4 red(255.0f, 0.0f, 0.0f, 1.0f); // saturated to pure red when packed
    const ImVec4 green(0.0f, 255.0f, 0.0f, 1.0f);
    if (lastImage != nullptr && !lastImage->error().empty() && lastImage->path() == texturePath)
        ImGui::TextColored(red, "Can't load: %s", lastImage->error().c_str());
    else if (!fileExists(texturePath))
        ImGui::TextColored(red, "File doesn't exists !");
    else if (!hasImageExtension(texturePath))
        ImGui::TextColored(red, "Need png, jpg or jpeg !");
    else
        ImGui::TextColored(green, "You can apply ;)");
}
} // namespace

bool renderTexturePathRow(HeapText<1024>& texturePath, const ImageWrapper* lastImage,
                          const std::function<void()>& renderBrowser) {
    ImGui::Text("Texture Path : ");
    ImGui::InputTextWithHint("##texturepath", "", texturePath, sizeof texturePath.chars());
    ImGui::SameLine();
    renderPathStatus(texturePath, lastImage);
    // Opened in the details pane's id scope, where the browser begins its popup of the same name.
    if (ImGui::Button("Open file explorer")) ImGui::OpenPopup("Select an image");
    renderBrowser();
    ImGui::SameLine();
    return ImGui::Button("Apply Texture");
}
