#pragma once
// The host proper: the SDK runtime, the loaded plugins, the host's commands and its overlay.
// A frame is beginFrame(), drawFrame(canvas), endFrame(); the caller feeds input before it
// and renders Dear ImGui's draw data after it (or not, when headless).

#include <memory>
#include <string>
#include <vector>

#include "host/HostOverlay.h"
#include "host/PluginLibrary.h"
#include "pluginsdk/HostRuntime.h"

struct ImGuiContext;
class CanvasTarget;

class Host {
  public:
    Host(float displayWidth, float displayHeight); // makes the Dear ImGui context plugins draw into
    ~Host();                                       // unloads every plugin, newest first
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    HostRuntime runtime;
    HostOverlay overlay;

    PluginLibrary& load(const std::string& path); // throws PluginLoadError
    void unloadAll();
    const std::vector<std::unique_ptr<PluginLibrary>>& plugins() const { return plugins_; }

    void beginFrame();                    // ImGui::NewFrame on the host's context
    void drawFrame(CanvasTarget& canvas); // overlay drawables, host windows, open plugin windows
    void endFrame();                      // ImGui::Render, then the deferred actions

    ImGuiContext* imguiContext() const { return context_; }

  private:
    void toggleMenu(const std::string& menuName);

    ImGuiContext* context_ = nullptr;
    std::vector<std::unique_ptr<PluginLibrary>> plugins_;
    PluginId nextId_ = 1;
};
