#pragma once
// What the layout benchmarks start from: the plugin loaded as the host loads it, on a data folder
// of its own, and the background draw list of a headless Dear ImGui frame to draw it onto.

#include <filesystem>
#include <imgui.h>
#include <memory>
#include <string>
#include <system_error>

#include "BenchSupport.h"
#include "Drawlet/Drawlet.h"
#include "support/ScratchFolder.h"

struct LayoutScene {
    ImGuiContext* context = makeHeadlessImGuiContext();
    std::filesystem::path data;
    HostRuntime runtime;
    std::shared_ptr<Drawlet> plugin = std::make_shared<Drawlet>();
    ImDrawList* list = nullptr;

    explicit LayoutScene(const std::string& folderPrefix) : data(makeScratchFolder(folderPrefix)) {
        runtime.dataOverride = data.string();
        plugin->cvarManager = runtime.makeCVarManager();
        plugin->gameWrapper = runtime.makeGameWrapper(1);
        plugin->onLoad();
        runtime.runDeferred();
    }

    // The session's writer is done with the folder before it goes.
    ~LayoutScene() {
        plugin->onUnload();
        runtime.dropDrawables(1);
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
    }

    void beginImGuiFrame() {
        ImGui::NewFrame();
        list = ImGui::GetBackgroundDrawList();
    }

    // The draw list as a new frame finds it.
    void resetList() {
        list->_ResetForNewFrame();
        list->PushTextureID(ImGui::GetIO().Fonts->TexID);
        list->PushClipRectFullScreen();
    }
};
