/*
 * Draws the marker and its tooltip, wrapped at 35 font sizes: 455 pixels for a font of 13.
 */
#include "Drawlet/editor/HelpMarker.h"

#include <imgui.h>

void helpMarker(const char* text, const char* note) {
    ImGui::TextDisabled("(?)");
    if (ImGui::IsItemHovered()) {
        ImGui::BeginTooltip();
        ImGui::PushTextWrapPos(ImGui::GetFontSize() * 35.0f);
        ImGui::TextUnformatted(text);
        if (note) ImGui::TextUnformatted(note);
        ImGui::PopTextWrapPos();
        ImGui::EndTooltip();
    }
}
