// readConfig and writeConfig on arbitrary configuration text. What one run saves, the next run
// reads and saves again unchanged: a save never drops or bends a line, however odd the file was.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/HostConfig.h"
#include "pluginsdk/HostRuntime.h"

namespace {
// A runtime with one saved and one session-only variable, as a plugin would register them.
std::string readAndSave(const std::string& text) {
    HostRuntime runtime;
    ConsoleVariable saved;
    saved.name = "drawlet_carposx";
    saved.defaultValue = "0";
    ConsoleVariable sessionOnly = saved;
    sessionOnly.name = "session_only";
    sessionOnly.saveToConfig = false;
    runtime.registerVariable(saved);
    runtime.registerVariable(sessionOnly);
    const auto kept = readConfig(runtime, text);
    return writeConfig(runtime, kept);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string first = readAndSave(std::string(reinterpret_cast<const char*>(data), size));
    if (readAndSave(first) != first) std::abort();
    return 0;
}
