// parseHostScript on arbitrary script text: a script is either read whole or refused with one
// line naming where, never half-read.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/HostScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ParsedScript parsed = parseHostScript(std::string(reinterpret_cast<const char*>(data), size));
    if (parsed.error.empty()) {
        for (const ScriptStep& step : parsed.steps) {
            if (step.kind == ScriptStep::Kind::Frames && step.count < 0) std::abort();
            if (step.line <= 0) std::abort();
        }
        return 0;
    }
    if (!parsed.steps.empty()) std::abort();
    if (parsed.error.rfind("line ", 0) != 0) std::abort();
    if (parsed.error.find('\n') != std::string::npos) std::abort();
    return 0;
}
