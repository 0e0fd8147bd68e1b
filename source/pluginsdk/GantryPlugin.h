#pragma once
// The plugin base class and the two window interfaces the host looks for by dynamic cast.
// GantryPlugin's members are compiled into every plugin library as well as into the SDK
// (GantryPlugin.cpp), as the host expects each plugin to define and export them itself.

#include <cstdint>
#include <memory>
#include <string>

#include "pluginsdk/Api.h"

class CVarManagerWrapper;
class GameWrapper;

namespace Gantry::Plugin {

class PLUGINSDK_API GantryPlugin {
  public:
    std::shared_ptr<CVarManagerWrapper> cvarManager; // filled by the host before onLoad
    std::shared_ptr<GameWrapper> gameWrapper;        // filled by the host before onLoad

    GantryPlugin();
    GantryPlugin(const GantryPlugin& other);            // shares both handles
    GantryPlugin(GantryPlugin&& other) noexcept;        // takes both handles
    ~GantryPlugin();                                    // releases gameWrapper, then cvarManager
    GantryPlugin& operator=(const GantryPlugin& other); // shares cvarManager, then gameWrapper
    GantryPlugin& operator=(GantryPlugin&& other) noexcept;

    virtual void onLoad();   // after the handles are filled
    virtual void onUnload(); // before the host drops the plugin
};

class PLUGINSDK_API PluginWindow {
  public:
    virtual void renderWindow() = 0;                          // one UI frame of the window
    virtual std::string menuName() = 0;                       // name used by "togglemenu NAME"
    virtual std::string menuTitle() = 0;                      // title shown in the host's menu
    virtual void setImGuiContext(std::uintptr_t context) = 0; // the host's ImGuiContext*
    virtual bool shouldBlockInput() = 0;                      // keep game input away while true
    virtual bool isActiveOverlay() = 0;
    virtual void onOpen() = 0;  // the host starts showing the window
    virtual void onClose() = 0; // the host stops showing the window
};

class PLUGINSDK_API PluginSettingsWindow {
  public:
    virtual ~PluginSettingsWindow() = default;
    virtual void renderSettings() = 0;                        // one UI frame of the settings page
    virtual std::string pluginName() = 0;                     // page name in the settings list
    virtual void setImGuiContext(std::uintptr_t context) = 0; // the host's ImGuiContext*
};

} // namespace Gantry::Plugin
