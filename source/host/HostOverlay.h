#pragma once
// The host's own user interface: a menu bar listing the plugin windows, a settings window
// with each plugin's page, the console and a game panel, plus the open plugin windows.
// The host's windows keep clear of the canvas's top-left corner, and within a resized display.

#include <memory>
#include <string>
#include <vector>

#include <imgui.h>

class GamePublisher;
class HostRuntime;
class PluginLibrary;

class HostOverlay {
  public:
    static constexpr const char* hostMenuWindow = "##HostMenu"; // the menu bar's window
    bool showSettings = false;                                  // "togglesettings"
    bool showConsole = true;                                    // "toggleconsole"
    bool showGame = false;                                      // "togglegame"

    void registerCommands(HostRuntime& runtime);
    void draw(HostRuntime& runtime, const std::vector<std::unique_ptr<PluginLibrary>>& plugins,
              const GamePublisher& game);

  private:
    void followDisplaySize(); // windows moved back in when the display shrank
    void drawMenuBar(HostRuntime& runtime, const std::vector<std::unique_ptr<PluginLibrary>>& plugins);
    void drawSettings(HostRuntime& runtime, const std::vector<std::unique_ptr<PluginLibrary>>& plugins);
    void drawConsole(HostRuntime& runtime);
    void drawGame(HostRuntime& runtime, const GamePublisher& game);

    char consoleInput_[256] = "";
    ImVec2 display_;
};
