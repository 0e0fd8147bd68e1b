// gantry-host: loads plugin libraries and runs their frames, in a window or headless.

#include <fstream>
#include <iostream>

#include "host/HeadlessRun.h"
#include "host/Host.h"
#include "host/HostConfig.h"
#include "host/HostOptions.h"
#include "host/HostScript.h"
#include "host/WindowRun.h"

namespace {
constexpr int refusedStatus = 2;
}

int main(int argc, char** argv) {
    const ParsedOptions parsed = parseHostOptions(argc, argv);
    if (!parsed.options) {
        std::cerr << "gantry-host: " << parsed.error << '\n' << hostUsage << '\n';
        return refusedStatus;
    }
    const HostOptions& options = *parsed.options;

    std::vector<ScriptStep> script;
    if (!options.script.empty()) {
        const auto text = readTextFile(options.script);
        if (!text) {
            std::cerr << "gantry-host: cannot read script " << options.script << '\n';
            return refusedStatus;
        }
        ParsedScript parsedScript = parseHostScript(*text);
        if (!parsedScript.error.empty()) {
            std::cerr << "gantry-host: " << options.script << ": " << parsedScript.error << '\n';
            return refusedStatus;
        }
        script = std::move(parsedScript.steps);
    }

    Host host(static_cast<float>(options.width), static_cast<float>(options.height));
    host.runtime.setLogListener([](const std::string& line) { std::cerr << line << '\n'; });
    host.runtime.gameMode = options.gameMode;
    host.runtime.localCar = options.car;
    host.runtime.dataOverride = options.data;

    for (const auto& path : options.plugins) {
        try {
            const auto& library = host.load(path);
            std::cerr << "gantry-host: loaded " << library.record().className << ' '
                      << library.record().version << " from " << path << '\n';
        } catch (const PluginLoadError& error) {
            std::cerr << "gantry-host: cannot load " << path << ": " << error.what() << '\n';
            return refusedStatus;
        }
    }
    if (!options.config.empty())
        if (const auto text = readTextFile(options.config)) readConfig(host.runtime, *text);
    for (const auto& command : options.commands)
        host.runtime.executeCommand(command);

    const int status = options.window ? runWindow(host, options, script) : runHeadless(host, options, script);
    if (!options.config.empty()) {
        std::ofstream out(options.config);
        out << writeConfig(host.runtime);
        if (!out) std::cerr << "gantry-host: cannot write configuration " << options.config << '\n';
    }
    host.unloadAll();
    if (status == 0) std::cerr << "gantry-host: unloaded cleanly\n";
    return status;
}
