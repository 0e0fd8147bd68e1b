#pragma once
// A text item's template, parsed once: literal runs and placeholders, `Speed {game_speed:.0f} km/h`.
// A placeholder is a console variable's name with an optional format (PlaceholderFormat.h); "{{" and "}}"
// are literal braces. A malformed template keeps the reason, and the item shows its text unchanged.

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "Drawlet/live/PlaceholderFormat.h"

struct TemplatePlaceholder {
    std::string variable;
    std::string formatText; // as written, after the ':'
    PlaceholderFormat format;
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

// Appends what a placeholder shows for the value.
inline void appendPlaceholder(std::string& out, const PlaceholderFormat& format, const PlaceholderValue& value) {
    if (!value.found)
        out += missingValueText;
    else
        format.append(out, value.text, value.number);
}

// The template with each placeholder's text in its place, written in one piece into `out`, whose
// buffer is reused: pieceOf(placeholderIndex) is the placeholder's text, asked twice.
template <class PieceOf>
void renderTemplate(const TextTemplate& parsed, std::string& out, PieceOf&& pieceOf) {
    std::size_t size = 0;
    for (const TemplatePart& part : parsed.parts)
        size += part.literal.size() + (part.placeholder >= 0 ? pieceOf(part.placeholder).size() : 0);
    out.resize(size);
    char* at = out.data();
    for (const TemplatePart& part : parsed.parts) {
        std::memcpy(at, part.literal.data(), part.literal.size());
        at += part.literal.size();
        if (part.placeholder < 0) continue;
        const std::string& piece = pieceOf(part.placeholder);
        std::memcpy(at, piece.data(), piece.size());
        at += piece.size();
    }
}
