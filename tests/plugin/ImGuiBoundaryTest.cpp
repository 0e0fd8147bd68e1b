#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <string>
#include <vector>

#include "Drawlet/Drawlet.h"
#include "Drawlet/boundary/ImGuiBuild.h"
#include "pluginsdk/CVarManagerWrapper.h"
#include "pluginsdk/GameWrapper.h"
#include "pluginsdk/HostRuntime.h"
#include "support/PluginHost.h"

namespace {
struct BuildCase {
    const char* name;
    void (*change)(ImGuiBuild&);
    const char* named; // what the line must name
};

TEST(ImGuiBoundary, EachOfTheCheckedDataThatDiffersIsNamed) {
    const std::vector<BuildCase> cases = {
        {"version", [](ImGuiBuild& b) { b.version = "1.87"; }, "1.87"},
        {"io", [](ImGuiBuild& b) { b.io += 8; }, "ImGuiIO"},
        {"style", [](ImGuiBuild& b) { b.style -= 4; }, "ImGuiStyle"},
        {"vec2", [](ImGuiBuild& b) { b.vec2 = 16; }, "ImVec2"},
        {"vec4", [](ImGuiBuild& b) { b.vec4 = 32; }, "ImVec4"},
        {"drawVert", [](ImGuiBuild& b) { b.drawVert += 4; }, "ImDrawVert"},
        {"drawIdx", [](ImGuiBuild& b) { b.drawIdx = 4; }, "ImDrawIdx"},
    };
    const ImGuiBuild plugin = pluginImGuiBuild();
    EXPECT_EQ(imguiBuildMismatch(plugin, plugin), "");
    for (const BuildCase& each : cases) {
        ImGuiBuild other = plugin;
        each.change(other);
        const std::string line = imguiBuildMismatch(plugin, other);
        EXPECT_NE(line.find(each.named), std::string::npos) << each.name << ": " << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << each.name;
    }
}

TEST(ImGuiBoundary, TheBuildIsWhatImGuiCheckVersionCompares) {
    const ImGuiBuild plugin = pluginImGuiBuild();
    EXPECT_EQ(plugin.version, IMGUI_VERSION);
    EXPECT_EQ(plugin.version, ImGui::GetVersion());
    EXPECT_EQ(plugin.io, sizeof(ImGuiIO));
    EXPECT_EQ(plugin.style, sizeof(ImGuiStyle));
    EXPECT_EQ(plugin.vec2, sizeof(ImVec2));
    EXPECT_EQ(plugin.vec4, sizeof(ImVec4));
    EXPECT_EQ(plugin.drawVert, sizeof(ImDrawVert));
    EXPECT_EQ(plugin.drawIdx, sizeof(ImDrawIdx));
}

TEST(ImGuiBoundary, AContextIsRefusedWhenTheBuildDiffersOrItWasNeverInitialised) {
    ImGuiContext* made = ImGui::CreateContext();
    EXPECT_EQ(imguiContextProblem(*made), "");
    ImGuiBuild otherLayout = pluginImGuiBuild();
    otherLayout.io += 16;
    EXPECT_NE(imguiContextProblem(*made, otherLayout).find("ImGuiIO"), std::string::npos);
    ImGuiBuild otherVersion = pluginImGuiBuild();
    otherVersion.version = "1.76";
    EXPECT_NE(imguiContextProblem(*made, otherVersion).find("1.76"), std::string::npos);
    ImGui::DestroyContext(made);

    ImFontAtlas atlas;
    ImGuiContext bare(&atlas); // constructed, never initialised as CreateContext does
    EXPECT_NE(imguiContextProblem(bare), "");
}

TEST(ImGuiBoundary, ARefusedContextIsOneLineAndNoWindowAndTheHostGoesOn) {
    HostRuntime runtime;
    Drawlet& plugin = singletonPlugin();
    connectToHost(plugin, runtime);
    plugin.onLoad();
    const std::size_t linesBefore = runtime.logLines().size();

    ImFontAtlas atlas;
    ImGuiContext bare(&atlas); // of no use to the plugin's Dear ImGui, as one of another layout
    const auto handed = reinterpret_cast<std::uintptr_t>(&bare);
    // The host hands the context over through both interfaces.
    static_cast<Gantry::Plugin::PluginWindow&>(plugin).setImGuiContext(handed);
    static_cast<Gantry::Plugin::PluginSettingsWindow&>(plugin).setImGuiContext(handed);
    ASSERT_EQ(runtime.logLines().size(), linesBefore + 1);
    EXPECT_EQ(runtime.logLines().back().rfind("Drawlet: no editor window: ", 0), 0u)
        << runtime.logLines().back();
    EXPECT_EQ(ImGui::GetCurrentContext(), nullptr) << "the plugin's Dear ImGui must not work on it";

    plugin.onOpen();
    plugin.renderWindow(); // draws nothing, touches nothing
    plugin.renderSettings();
    EXPECT_TRUE(plugin.isWindowOpen) << "drawing nothing is not a request to close";
    EXPECT_FALSE(plugin.shouldBlockInput());

    ImGuiContext* good = ImGui::CreateContext();
    ImGui::SetCurrentContext(nullptr);
    plugin.setImGuiContext(reinterpret_cast<std::uintptr_t>(good));
    EXPECT_EQ(ImGui::GetCurrentContext(), good) << "a sound context is taken";
    EXPECT_EQ(runtime.logLines().size(), linesBefore + 1);
    ImGui::DestroyContext(good);
    plugin.onUnload();
    runtime.dropDrawables(1);
    deleteMe();
}
} // namespace
