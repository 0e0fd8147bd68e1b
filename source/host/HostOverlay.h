#pragma once
// The host's own user interface: a menu bar listing the plugin windows, a settings window
// with each plugin's page, the console and a game panel, plus the open plugin windows.

#include <memory>
#include <string>
#include <vector>

class HostRuntime;
class PluginLibrary;

class HostOverlay {
  public:
    bool showSettings = false; // "togglesettings"
    bool showConsole = true;   // "toggleconsole"
    bool showGame = false;     // "togglegame"

    void registerCommands(HostRuntime& runtime);
    void draw(HostRuntime& runtime, const std::vector<std::unique_ptr<PluginLibrary>>& plugins);

  private:
    void drawMenuBar(HostRuntime& runtime, const std::vector<std::unique_ptr<PluginLibrary>>& plugins);
    void drawSettings(HostRuntime& runtime, const std::vector<std::unique_ptr<PluginLibrary>>& plugins);
    void drawConsole(HostRuntime& runtime);
    void drawGame(HostRuntime& runtime);

    char consoleInput_[256] = "";
};
