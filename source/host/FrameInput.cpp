#include "host/FrameInput.h"

#include <cmath>
#include <imgui.h>

#include "platform/Input.h"

void applyToPlatform(const FrameInput& input) {
    platform::setCursorPosition(static_cast<LONG>(std::lround(input.cursorX)),
                                static_cast<LONG>(std::lround(input.cursorY)));
    platform::setMouseButtonDown(input.buttonDown);
}

void applyToImGui(const FrameInput& input) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(input.cursorX, input.cursorY);
    io.MouseDown[0] = input.buttonDown;
    if (!input.typed.empty()) io.AddInputCharactersUTF8(input.typed.c_str());
}
