#pragma once
// The plugin's handle to the host console: variables, commands, binds and the log.

#include <string>

#include "pluginsdk/Api.h"
#include "pluginsdk/CVarWrapper.h"

class HostRuntime;

class PLUGINSDK_API CVarManagerWrapper {
  public:
    explicit CVarManagerWrapper(HostRuntime* runtime);

    // Creates the variable (or returns the existing one of that name, value kept).
    CVarWrapper registerCvar(const std::string& name, const std::string& defaultValue,
                             const std::string& description = "", bool searchable = true, bool hasMin = false,
                             float min = 0.0f, bool hasMax = false, float max = 0.0f,
                             bool saveToConfig = true);
    CVarWrapper getCvar(const std::string& name);                     // null handle when missing
    void log(const std::string& text);                                // one console line
    void executeCommand(const std::string& command, bool log = true); // log: keep it in the history
    void setBind(const std::string& key, const std::string& command); // the key runs the command

  private:
    HostRuntime* runtime_;
};
