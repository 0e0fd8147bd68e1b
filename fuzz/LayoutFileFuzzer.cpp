// readLayoutText on arbitrary file text. What it accepts writes back to a text that reads again
// to the same items: a layout survives any number of open-and-save rounds.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Drawlet/layouts/LayoutFormat.h"

namespace {
std::string rewritten(const std::string& text, bool pretty) {
    LayoutReading reading = readLayoutText(text);
    if (!reading.layout) std::abort(); // a text the writer made is always readable
    return writeLayoutText(*reading.layout, pretty);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LayoutReading reading = readLayoutText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reading.layout) {
        if (reading.refusal.empty()) std::abort();
        return 0;
    }
    for (std::size_t i = 0; i < reading.layout->items.size(); ++i)
        if (reading.layout->items[i] == nullptr ||
            reading.layout->items[i]->layer != static_cast<std::int32_t>(i))
            std::abort();
    const std::string compact = writeLayoutText(*reading.layout, false);
    if (rewritten(compact, false) != compact) std::abort();
    if (rewritten(writeLayoutText(*reading.layout, true), false) != compact) std::abort();
    return 0;
}
