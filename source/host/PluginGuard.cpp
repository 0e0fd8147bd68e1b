#include "host/PluginGuard.h"

#include <imgui.h>
#include <imgui_internal.h>

namespace {
// Ends every window opened past the given depth of the window stack, the way Dear ImGui's own
// end-of-frame recovery does, then the stacks of the window the call started in.
void closeWindowsAbove(int depth) {
    ImGuiContext& g = *ImGui::GetCurrentContext();
    while (g.CurrentWindowStack.Size > depth) {
        ImGui::ErrorCheckEndWindowRecover(nullptr);
        if (g.CurrentWindow->Flags & ImGuiWindowFlags_ChildWindow)
            ImGui::EndChild();
        else
            ImGui::End();
    }
    ImGui::ErrorCheckEndWindowRecover(nullptr);
}
} // namespace

void guardedUiCall(HostRuntime& runtime, const std::string& what, const std::function<void()>& call) {
    const int depth = ImGui::GetCurrentContext()->CurrentWindowStack.Size;
    if (!guardedCall(runtime, what, call)) closeWindowsAbove(depth);
}
