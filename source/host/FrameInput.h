#pragma once
// The user's input for one frame, handed both to the platform layer (what the plugin's
// GetKeyState / GetCursorPos see) and to Dear ImGui.

#include <string>
#include <vector>

struct FrameInput {
    float cursorX = 0.0f; // window pixels, which are canvas pixels
    float cursorY = 0.0f;
    bool buttonDown = false;
    bool rightButtonDown = false;
    float wheel = 0.0f;    // wheel steps this frame, positive away from the user
    std::string typed;     // characters typed since the last frame
    std::vector<int> keys; // key codes (KeyNames.h) down in this frame only
    bool ctrl = false;     // modifiers held with them
    bool shift = false;
    bool alt = false;
    int resizeWidth = 0; // the window's new size, from this frame on; 0: as it is
    int resizeHeight = 0;
};

void applyToPlatform(const FrameInput& input);
void applyToImGui(const FrameInput& input); // before ImGui::NewFrame
