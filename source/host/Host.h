#pragma once
// The host proper: the SDK runtime, the loaded plugins, the host's commands and the frame.

#include <memory>
#include <string>
#include <vector>

#include "host/PluginLibrary.h"
#include "pluginsdk/HostRuntime.h"

struct ImGuiContext;
class CanvasTarget;

class Host {
public:
    Host();  // makes the Dear ImGui context the plugins draw their windows into
    ~Host(); // unloads every plugin, newest first
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    HostRuntime runtime;

    PluginLibrary& load(const std::string& path);  // throws PluginLoadError
    void unloadAll();
    const std::vector<std::unique_ptr<PluginLibrary>>& plugins() const { return plugins_; }

    // One frame: the overlay drawables onto canvas, the open plugin windows, then the
    // deferred actions.
    void runFrame(CanvasTarget& canvas);

    ImGuiContext* imguiContext() const { return context_; }

private:
    void toggleMenu(const std::string& menuName);

    ImGuiContext* context_ = nullptr;
    std::vector<std::unique_ptr<PluginLibrary>> plugins_;
    PluginId nextId_ = 1;
};
