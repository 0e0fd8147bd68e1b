/*
 * Hands one frame's input to both of its readers, the platform layer and Dear ImGui, each through
 * its own function.
 */
#include "host/FrameInput.h"

#include <algorithm>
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
    io.MouseDown[1] = input.rightButtonDown;
    // Added rather than set, so wheel movement already waiting in ImGui is kept.
    io.MouseWheel += input.wheel;
    if (!input.typed.empty()) io.AddInputCharactersUTF8(input.typed.c_str());
    // Cleared first, so a key missing from this frame's list counts as released.
    std::fill(std::begin(io.KeysDown), std::end(io.KeysDown), false);
    for (const int code : input.keys)
        if (code >= 0 && code < static_cast<int>(std::size(io.KeysDown))) io.KeysDown[code] = true;
    io.KeyCtrl = input.ctrl;
    io.KeyShift = input.shift;
    io.KeyAlt = input.alt;
}
