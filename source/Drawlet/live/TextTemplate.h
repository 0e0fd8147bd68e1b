#pragma once
// A text item's template, parsed once: literal runs and placeholders, `Speed {game_speed:.0f} km/h`.
// A placeholder is a console variable's name with an optional format (FormatSpec.h); "{{" and "}}"
// are literal braces. A malformed template keeps the reason, and the item shows its text unchanged.

#include <string>
#include <string_view>
#include <vector>

#include "Drawlet/live/FormatSpec.h"

struct TemplatePlaceholder {
    std::string variable;
    FormatSpec format;
};

struct TemplatePart {
    std::string literal;  // shown as it is, before the placeholder
    int placeholder = -1; // index into placeholders, or -1 for a closing literal alone
};

struct TextTemplate {
    std::vector<TemplatePart> parts;
    std::vector<TemplatePlaceholder> placeholders;
    std::string error; // empty when the template is well formed

    static TextTemplate parse(std::string_view text);
    bool malformed() const { return !error.empty(); }
};

// What a placeholder shows for its variable: the value's text and, when it reads as one, the number.
struct PlaceholderValue {
    bool found = false;
    std::string_view text;
    const double* number = nullptr;
};
constexpr const char* missingValueText = "N/A"; // as a text bound to a missing variable shows

// The template with each placeholder's value in its place, written into `out` (which is reused).
template <class ValueOf>
void renderTemplate(const TextTemplate& parsed, std::string& out, ValueOf&& valueOf) {
    out.clear();
    for (const TemplatePart& part : parsed.parts) {
        out += part.literal;
        if (part.placeholder < 0) continue;
        const PlaceholderValue value = valueOf(part.placeholder);
        if (!value.found)
            out += missingValueText;
        else
            parsed.placeholders[static_cast<std::size_t>(part.placeholder)].format.append(out, value.text,
                                                                                          value.number);
    }
}
