#pragma once
// The window's pointer shape for each one Dear ImGui asks for (ImGui::GetMouseCursor): GLFW's
// standard cursors where GLFW has the shape, and a small picture drawn here where it has not
// (GLFW before 3.4 has no move-all, diagonal resize or not-allowed cursor).

#include <imgui.h>
#include <vector>

// GLFW's standard shape for it, 0 where GLFW has none (then use drawnCursor), -1 for
// ImGuiMouseCursor_None: no pointer at all.
int glfwStandardCursor(ImGuiMouseCursor cursor);

struct DrawnCursor {
    static constexpr int size = 19;   // pixels across and down
    static constexpr int hotSpot = 9; // the centre, in both directions
    std::vector<unsigned char> rgba;  // size * size pixels, row by row; empty for a shape not drawn
};
// White arrows (or a crossed circle) outlined in black, so that they show on any background.
DrawnCursor drawnCursor(ImGuiMouseCursor cursor);
