#include "Drawlet/editor/SettingsPage.h"

#include <imgui.h>
#include <string>

#include "Drawlet/Drawlet.h"
#include "Drawlet/anchors/Anchoring.h"
#include "Drawlet/editing/Editing.h"
#include "Drawlet/editor/EscapeKey.h"
#include "Drawlet/editor/ToggleMenuCommand.h"
#include "Drawlet/layouts/LayoutSession.h"
#include "Drawlet/live/LiveData.h"
#include "pluginsdk/CVarManagerWrapper.h"
#include "pluginsdk/GameWrapper.h"

char keyBindText[200] = "F5";

namespace {
// Binds the key named in the field, as it reads now, to the toggle command. The key text is
// handed to the host as a key name and never becomes part of a command line.
void bindToggleKey(Drawlet& plugin) {
    const std::string key = keyBindText;
    const std::string command = toggleMenuCommand(plugin);
    plugin.cvarManager->setBind(key, command);
    plugin.cvarManager->log("New key bind set : " + key + " -> " + command);
}
} // namespace

void Drawlet::renderSettings() {
    if (ImGui::GetCurrentContext() == nullptr) return; // none handed over, or refused: no page
    if (ImGui::Button("Open Menu")) {
        gameWrapper->Execute(
            [this](GameWrapper*) { cvarManager->executeCommand(toggleMenuCommand(*this), true); });
    }
    ImGui::Separator();
    ImGui::Text("Set A Bind To Open The Window");
    ImGui::InputText("##KeyBindInput", keyBindText, sizeof keyBindText);

    const ImVec2 pageSize = ImGui::GetWindowSize();
    ImGui::SetNextWindowPos(ImVec2(pageSize.x * 0.5f, pageSize.y * 0.5f), ImGuiCond_Appearing,
                            ImVec2(0.5f, 0.5f));
    if (ImGui::BeginPopupModal("BindSet", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::Text("Open plugin window : %s", keyBindText);
        ImGui::NewLine();
        if (ImGui::Button("OK", ImVec2(100.0f, 25.0f)) || escapeClosesThisPopup()) ImGui::CloseCurrentPopup();
        ImGui::EndPopup();
    }

    if (ImGui::Button("Set Bind")) {
        // The host runs deferred actions on this same UI thread once the frame is drawn, so the
        // action's read of keyBindText never overlaps an edit of the field.
        gameWrapper->Execute([this](GameWrapper*) { bindToggleKey(*this); });
        ImGui::OpenPopup("BindSet");
    }
    ImGui::Separator();

    // Shown once the layouts have their setting, that is after the plugin's load.
    if (!cvarManager->getCvar(autosaveVariable).IsNull()) {
        bool autosave = layouts->autosave();
        if (ImGui::Checkbox("Save and restore the layout automatically", &autosave))
            layouts->setAutosave(autosave);
    }
    editing->renderSettings();
    anchoring->renderSettings();
    if (!cvarManager->getCvar(exactPreviewVariable).IsNull()) {
        bool exact = live->exactPreview();
        if (ImGui::Checkbox("While editing, hide items their condition hides, as in game", &exact))
            live->setExactPreview(*cvarManager, exact);
    }
}
