// gantry-host: loads plugin libraries and runs them, in a window or headless.

#include <csignal>
#include <iostream>

#include "host/GameFeed.h"
#include "host/HeadlessRun.h"
#include "host/Host.h"
#include "host/HostConfig.h"
#include "host/HostOptions.h"
#include "host/HostScript.h"
#include "host/WindowRun.h"
#include "safefiles/SafeFiles.h"

namespace {
constexpr int refusedStatus = 2;
constexpr int notSavedStatus = 1;
constexpr std::size_t inputFileCap = 16 * 1024 * 1024; // a script or configuration is a few lines

// A --feed file, read and checked whole before anything runs; empty, with its one line said, when
// it cannot be played.
std::optional<GameFeed> readFeed(const std::string& path) {
    const FileRead text = readRegularFile(path, inputFileCap);
    if (!text.bytes) {
        std::cerr << "gantry-host: cannot read feed " << path << ": " << text.error << '\n';
        return std::nullopt;
    }
    ParsedFeed parsed = parseGameFeed(*text.bytes);
    if (!parsed.feed) std::cerr << "gantry-host: feed " << path << ": " << parsed.error << '\n';
    return std::move(parsed.feed);
}
} // namespace

int main(int argc, char** argv) {
#ifdef SIGXFSZ // a POSIX signal; Windows fails the write without one
    // A full disk or a file size limit must fail a write, not end the host with the file half done.
    std::signal(SIGXFSZ, SIG_IGN);
#endif

    const ParsedOptions parsed = parseHostOptions(argc, argv);
    if (!parsed.options) {
        std::cerr << "gantry-host: " << parsed.error << '\n' << hostUsage << '\n';
        return refusedStatus;
    }
    const HostOptions& options = *parsed.options;

    std::vector<ScriptStep> script;
    if (!options.script.empty()) {
        const FileRead text = readRegularFile(options.script, inputFileCap);
        if (!text.bytes) {
            std::cerr << "gantry-host: cannot read script " << options.script << ": " << text.error << '\n';
            return refusedStatus;
        }
        ParsedScript parsedScript = parseHostScript(*text.bytes);
        if (!parsedScript.error.empty()) {
            std::cerr << "gantry-host: " << options.script << ": " << parsedScript.error << '\n';
            return refusedStatus;
        }
        script = std::move(parsedScript.steps);
    }
    std::optional<GameFeed> feed;
    if (!options.feed.empty() && !(feed = readFeed(options.feed))) return refusedStatus;
    // Read before anything runs, so that a configuration the host cannot take is never rewritten.
    std::optional<std::string> configText;
    if (!options.config.empty()) {
        FileRead read = readRegularFile(options.config, inputFileCap);
        const std::string fault = read.bytes ? configTextFault(*read.bytes) : read.error;
        if (!fault.empty() && !read.missing) {
            std::cerr << "gantry-host: cannot read configuration " << options.config << ": " << fault << '\n';
            return refusedStatus;
        }
        configText = std::move(read.bytes);
    }

    Host host(static_cast<float>(options.width), static_cast<float>(options.height), options.watch);
    host.runtime.setLogListener([](const std::string& line) { std::cerr << line << '\n'; });
    host.runtime.gameMode = options.gameMode;
    host.runtime.localCar = options.car;
    host.runtime.dataOverride = options.data;
    if (feed) host.game.play(std::move(*feed));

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
    std::vector<KeptConfigLine> keptConfig;
    if (configText) keptConfig = readConfig(host.runtime, *configText);
    for (const auto& command : options.commands)
        host.runtime.executeCommand(command);

    int status = options.window ? runWindow(host, options, script) : runHeadless(host, options, script);
    if (!options.config.empty()) {
        const std::string failure =
            writeFileAtomically(options.config, writeConfig(host.runtime, keptConfig));
        if (!failure.empty()) {
            std::cerr << "gantry-host: configuration " << options.config << " not saved (" << failure
                      << "); the file is as it was\n";
            if (status == 0) status = notSavedStatus;
        }
    }
    host.unloadAll();
    if (host.unloadErrors() > 0) {
        std::cerr << "gantry-host: " << host.unloadErrors() << " error(s) reported while unloading\n";
        if (status == 0) status = notSavedStatus;
    }
    if (status == 0) std::cerr << "gantry-host: unloaded cleanly\n";
    return status;
}
