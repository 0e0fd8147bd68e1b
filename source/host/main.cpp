// gantry-host: loads plugin libraries and runs their frames. Headless for now: the overlay
// is drawn on a recording canvas, printed with --trace.

#include <iostream>

#include "host/Host.h"
#include "host/HostOptions.h"
#include "pluginsdk/RecordingCanvas.h"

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

    Host host;
    host.runtime.setLogListener([](const std::string& line) { std::cerr << line << '\n'; });
    host.runtime.gameMode = options.gameMode;
    host.runtime.localCar = options.car;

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
    for (const auto& command : options.commands) host.runtime.executeCommand(command);

    RecordingCanvas canvas;
    for (int frame = 0; frame < options.frames; ++frame) {
        canvas.clear();
        host.runFrame(canvas);
        if (options.trace)
            for (const auto& call : canvas.calls()) std::cout << "frame " << frame << ": " << call << '\n';
    }
    host.unloadAll();
    std::cerr << "gantry-host: ran " << options.frames << " frame(s), unloaded cleanly\n";
    return 0;
}
