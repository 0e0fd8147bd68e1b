#include "Drawlet/boundary/ImGuiBuild.h"

#include <imgui.h>
#include <imgui_internal.h>

namespace {
std::string sizeMismatch(const char* type, std::size_t expected, std::size_t found) {
    return std::string(type) + " is " + std::to_string(expected) + " bytes here, " + std::to_string(found) +
           " there";
}
} // namespace

ImGuiBuild pluginImGuiBuild() {
    return {IMGUI_VERSION,  sizeof(ImGuiIO),    sizeof(ImGuiStyle), sizeof(ImVec2),
            sizeof(ImVec4), sizeof(ImDrawVert), sizeof(ImDrawIdx)};
}

std::string imguiBuildMismatch(const ImGuiBuild& expected, const ImGuiBuild& found) {
    if (expected.version != found.version)
        return "version " + expected.version + " here, " + found.version + " there";
    if (expected.io != found.io) return sizeMismatch("ImGuiIO", expected.io, found.io);
    if (expected.style != found.style) return sizeMismatch("ImGuiStyle", expected.style, found.style);
    if (expected.vec2 != found.vec2) return sizeMismatch("ImVec2", expected.vec2, found.vec2);
    if (expected.vec4 != found.vec4) return sizeMismatch("ImVec4", expected.vec4, found.vec4);
    if (expected.drawVert != found.drawVert)
        return sizeMismatch("ImDrawVert", expected.drawVert, found.drawVert);
    if (expected.drawIdx != found.drawIdx) return sizeMismatch("ImDrawIdx", expected.drawIdx, found.drawIdx);
    return "";
}

std::string imguiContextProblem(const ImGuiContext& context, const ImGuiBuild& expected) {
    // A 1.8x context records no build data of its own: the build that will work on it is the
    // Dear ImGui this library runs, whose version it reports and whose layout it was compiled with.
    ImGuiBuild running = pluginImGuiBuild();
    running.version = ImGui::GetVersion();
    if (std::string mismatch = imguiBuildMismatch(expected, running); !mismatch.empty())
        return "Dear ImGui differs: " + mismatch;
    if (!context.Initialized) return "the Dear ImGui context was never initialised";
    return "";
}
