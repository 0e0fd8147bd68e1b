#pragma once
// One plugin library opened by the host: the checked exports record, the host's own share
// of the plugin object and the window interfaces it offers.

#include <memory>
#include <stdexcept>
#include <string>

#include "pluginsdk/GameWrapper.h"
#include "pluginsdk/GantryPlugin.h"
#include "pluginsdk/PluginExports.h"

class HostRuntime;

// A library the host refuses to load; what() is the one line shown to the user.
class PluginLoadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class PluginLibrary {
  public:
    // Opens and checks the library, creates the plugin, fills its handles and calls onLoad. The
    // library is opened from openFrom when given (a private copy of path), else from path.
    PluginLibrary(const std::string& path, HostRuntime& runtime, PluginId id,
                  const std::string& openFrom = "");
    ~PluginLibrary(); // unload(), if not done yet
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    // Drawables dropped first (they hold plain references to the object), then onUnload,
    // the host's shares dropped, the library's destroy, the plugin's commands, and the library closed.
    void unload();

    PluginId id() const { return id_; }
    const std::string& path() const { return path_; }         // the library file as the user named it
    const std::string& openedFrom() const { return opened_; } // the file really opened
    const PluginExportRecord& record() const { return *record_; }
    Gantry::Plugin::GantryPlugin* plugin() const { return plugin_.get(); }
    Gantry::Plugin::PluginWindow* window() const { return window_; }             // null if none
    Gantry::Plugin::PluginSettingsWindow* settings() const { return settings_; } // null if none

    bool windowOpen = false;   // the host shows the plugin window
    bool windowPlaced = false; // its window's first place was checked against the screen

  private:
    void abandon() noexcept; // drops everything of the plugin and closes the library

    HostRuntime& runtime_;
    PluginId id_;
    std::string path_;
    std::string opened_;
    void* handle_ = nullptr;
    bool created_ = false; // create ran, so destroy must
    const PluginExportRecord* record_ = nullptr;
    std::shared_ptr<Gantry::Plugin::GantryPlugin> plugin_;
    Gantry::Plugin::PluginWindow* window_ = nullptr;
    Gantry::Plugin::PluginSettingsWindow* settings_ = nullptr;
};
