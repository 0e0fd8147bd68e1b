#pragma once
// The host proper: the SDK runtime, the loaded plugins, the host's commands and its overlay.
// A frame is beginFrame(), drawFrame(canvas), endFrame(); the caller feeds input before it
// and renders Dear ImGui's draw data after it (or not, when headless).

#include <memory>
#include <string>
#include <vector>

#include "host/GamePublisher.h"
#include "host/HostOverlay.h"
#include "host/LibraryWatch.h"
#include "host/PluginLibrary.h"
#include "host/PrivateCopies.h"
#include "pluginsdk/HostRuntime.h"

struct ImGuiContext;
class CanvasTarget;

class Host {
  public:
    // watchLibraries: plugins run from private copies, and a rebuilt library file is reloaded
    // (watchClock: the time that tells a finished build, for tests).
    Host(float displayWidth, float displayHeight, bool watchLibraries = false,
         LibraryWatch::Clock watchClock = std::chrono::steady_clock::now);
    ~Host(); // unloads every plugin, newest first
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    HostRuntime runtime;
    HostOverlay overlay;
    GamePublisher game; // the game's live variables, published as each frame begins

    // Throws PluginLoadError, also for a plugin already loaded (the same file or the same class).
    PluginLibrary& load(const std::string& path);
    bool unload(const std::string& name);           // by class name; false when none has it
    PluginLibrary& reload(const std::string& name); // from the same file; throws PluginLoadError
    void unloadAll();
    const std::vector<std::unique_ptr<PluginLibrary>>& plugins() const { return plugins_; }
    // Lines starting "error : " that plugins logged while they unloaded (a plugin's last word,
    // such as work it could not save): the host's exit status tells of them.
    std::size_t unloadErrors() const { return unloadErrors_; }

    void beginFrame();                    // ImGui::NewFrame on the host's context
    void drawFrame(CanvasTarget& canvas); // overlay drawables, host windows, open plugin windows
    void endFrame();                      // ImGui::Render, the deferred actions, plugin changes

    ImGuiContext* imguiContext() const { return context_; }

  private:
    void toggleMenu(const std::string& menuName);
    void setWindowOpen(PluginLibrary& library, bool open); // with the window's onOpen / onClose
    void pluginCommand(const std::string& arguments);      // "plugin load PATH" and its kin
    void runPluginCommand(const std::string& arguments);
    void reloadChangedLibraries();
    void unloadAt(std::size_t index);
    void countUnloadErrors(std::size_t firstLine);

    ImGuiContext* context_ = nullptr;
    bool watchLibraries_;
    LibraryWatch watch_;
    PrivateCopies copies_;
    std::vector<std::unique_ptr<PluginLibrary>> plugins_;
    PluginId nextId_ = 1;
    // A plugin cannot be closed while a frame may still run its code: commands given during a
    // frame wait for its end.
    bool inFrame_ = false;
    std::vector<std::string> pendingPluginCommands_;
    std::size_t unloadErrors_ = 0;
};
