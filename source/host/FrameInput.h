#pragma once
// The user's input for one frame, handed both to the platform layer (what the plugin's
// GetKeyState / GetCursorPos see) and to Dear ImGui.

#include <string>

struct FrameInput {
    float cursorX = 0.0f; // window pixels, which are canvas pixels
    float cursorY = 0.0f;
    bool buttonDown = false;
    std::string typed; // characters typed since the last frame
};

void applyToPlatform(const FrameInput& input);
void applyToImGui(const FrameInput& input); // before ImGui::NewFrame
