#include "Drawlet/editor/TexturePathRow.h"

#include <cstring>
#include <imgui.h>
#include <string_view>

#include "Drawlet/editor/EditorWindow.h"
#include "Drawlet/editor/FittedText.h"
#include "Drawlet/images/ImageProbes.h"
#include "Drawlet/images/LoadProblems.h"

namespace {
// Checked anew every frame, so the text follows the file on disk as it comes and goes. A failed
// Apply is remembered with the item's image, and shown until the path is edited. A full field
// refuses the rest of what is typed or pasted, so the path in it is most likely cut.
void renderPathStatus(const char* texturePath, std::size_t capacity, const std::string* loadProblem) {
    const ImVec4 red(255.0f, 0.0f, 0.0f, 1.0f); // saturated to pure red when packed
    const ImVec4 green(0.0f, 255.0f, 0.0f, 1.0f);
    if (std::strlen(texturePath) + 1 >= capacity)
        ImGui::TextColored(red, "Too long: a path holds at most %zu characters", capacity - 1);
    else if (loadProblem != nullptr)
        textFittedToLine(red, "Can't load: " + *loadProblem);
    else if (!fileExists(texturePath))
        ImGui::TextColored(red, "File doesn't exists !");
    else if (!hasImageExtension(texturePath))
        ImGui::TextColored(red, "Need png, jpg or jpeg !");
    else
        ImGui::TextColored(green, "You can apply ;)");
}
} // namespace

bool renderTexturePathRow(HeapText<1024>& texturePath, const ImageWrapper* lastImage, LoadProblems& problems,
                          const std::function<void()>& renderBrowser) {
    ImGui::Text("Texture Path : ");
    ImGui::InputTextWithHint("##texturepath", "", texturePath, sizeof texturePath.chars());
    ImGui::SameLine();
    renderPathStatus(texturePath, sizeof texturePath.chars(), problems.problem(lastImage, texturePath.chars()));
    // Opened in the details pane's id scope, where the browser begins its popup of the same name.
    if (ImGui::Button("Open file explorer")) ImGui::OpenPopup("Select an image");
    renderBrowser();
    ImGui::SameLine();
    return ImGui::Button("Apply Texture");
}
