#pragma once
// The Dear ImGui boundary. The plugin runs its own copy of Dear ImGui on the context the host
// made, which is only sound when both come from the same release with the same structure layout.
// These are the data IMGUI_CHECKVERSION compares, checked here without its assertion: a mismatch
// costs the plugin its windows (one console line says why), never the host its process.

#include <cstddef>
#include <string>

struct ImGuiContext;

// One Dear ImGui build as IMGUI_CHECKVERSION sees it.
struct ImGuiBuild {
    std::string version;      // IMGUI_VERSION, e.g. "1.86"
    std::size_t io = 0;       // sizeof(ImGuiIO)
    std::size_t style = 0;    // sizeof(ImGuiStyle)
    std::size_t vec2 = 0;     // sizeof(ImVec2)
    std::size_t vec4 = 0;     // sizeof(ImVec4)
    std::size_t drawVert = 0; // sizeof(ImDrawVert)
    std::size_t drawIdx = 0;  // sizeof(ImDrawIdx)
};

ImGuiBuild pluginImGuiBuild(); // what the plugin's code was compiled against

// What differs between the build the plugin expects and the one it meets, in one line naming the
// first difference ("ImGuiIO is 5424 bytes here, 5440 there"); empty when they agree.
std::string imguiBuildMismatch(const ImGuiBuild& expected, const ImGuiBuild& found);

// Why the plugin must not work on this context (not null), in one line; empty when it may. Besides
// the build data it refuses a context Dear ImGui never initialised. `expected` is the plugin's own
// build unless a test puts another in its place.
std::string imguiContextProblem(const ImGuiContext& context, const ImGuiBuild& expected = pluginImGuiBuild());
