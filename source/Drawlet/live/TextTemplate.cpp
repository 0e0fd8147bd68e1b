/*
 * Splits a text in one left-to-right pass into parts, each a literal run followed by the index of
 * the placeholder that ends it. Literal characters collect in a buffer until a placeholder takes
 * them over, so a renderer only walks the parts in order. The first mistake ends the pass with a
 * result that holds the reason and no parts.
 */
#include "Drawlet/live/TextTemplate.h"

#include <cctype>

namespace {
// Positions count bytes from 0 in the code and from 1 in the message: index 0 reads "at character
// 1".
std::string column(std::size_t at) {
    return " at character " + std::to_string(at + 1);
}

bool isNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-';
}

TextTemplate refused(std::string why) {
    TextTemplate result;
    result.error = std::move(why);
    return result;
}
} // namespace

TextTemplate TextTemplate::parse(std::string_view text) {
    TextTemplate result;
    std::string literal;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                literal += '}';
                ++i;
                continue;
            }
            return refused("\"}\" without its \"{\"" + column(i) + " (write \"}}\" for a brace)");
        }
        if (c != '{') {
            literal += c;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '{') {
            literal += '{';
            ++i;
            continue;
        }
        const std::size_t close = text.find('}', i + 1);
        if (close == std::string_view::npos)
            return refused("\"{\" is not closed" + column(i) + " (write \"{{\" for a brace)");
        // For "{v:.0f}" at i = 0, close is 6 and this is "v:.0f"; without a colon the whole of it
        // is the name.
        const std::string_view inside = text.substr(i + 1, close - i - 1);
        const std::size_t colon = inside.find(':');
        const std::string_view name = inside.substr(0, colon);
        if (name.empty()) return refused("a placeholder has no variable name" + column(i));
        for (char n : name)
            if (!isNameCharacter(n))
                return refused("\"" + std::string(name) + "\" is not a variable name" + column(i));
        const std::string_view formatText =
            colon == std::string_view::npos ? std::string_view() : inside.substr(colon + 1);
        // The first "}" has ended the placeholder, so "{a:{b}" arrives here with the format "{b".
        if (formatText.find('{') != std::string_view::npos)
            return refused("a format cannot hold \"{\"" + column(i));
        std::string why;
        std::optional<PlaceholderFormat> format = PlaceholderFormat::parse(formatText, why);
        if (!format) return refused(std::string(name) + ": " + why);
        result.placeholders.push_back({std::string(name), std::string(formatText), std::move(*format)});
        result.parts.push_back({std::move(literal), static_cast<int>(result.placeholders.size() - 1)});
        literal.clear();
        i = close;
    }
    // "Speed {v} km/h" ends with the part " km/h" and index -1. An empty text still gets one empty
    // part, so a well-formed result has at least one.
    if (!literal.empty() || result.parts.empty()) result.parts.push_back({std::move(literal), -1});
    return result;
}
