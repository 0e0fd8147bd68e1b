#include "Drawlet/editor/EscapeKey.h"

#include <imgui.h>

bool escapeClosesThisPopup() {
    // A popup opened above this one takes the press: only the topmost closes.
    return ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false) &&
           !ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId);
}

void closeOnEscape() {
    if (escapeClosesThisPopup()) ImGui::CloseCurrentPopup();
}
