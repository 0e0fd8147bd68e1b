/*
 * Writes the runtime's saved variables and binds as quoted text and reads them back. readConfig
 * returns the lines that the runtime did not take, and the caller must hand them to the next
 * writeConfig, or that save loses them.
 */
#include "host/HostConfig.h"

#include <algorithm>
#include <optional>

#include "pluginsdk/HostRuntime.h"

namespace {
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // The text a"b is written as "a\"b". A line end is written as \n because readConfig splits
        // the file into lines before it unquotes.
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

// Reads one quoted text starting at position; advances position past it.
std::optional<std::string> unquote(const std::string& line, std::size_t& position) {
    while (position < line.size() && line[position] == ' ')
        ++position;
    if (position >= line.size() || line[position] != '"') return std::nullopt;
    std::string text;
    for (++position; position < line.size(); ++position) {
        char c = line[position];
        if (c == '"') {
            ++position;
            return text;
        }
        if (c == '\\' && position + 1 < line.size()) {
            c = line[++position];
            if (c == 'n') c = '\n';
        }
        text += c;
    }
    // Without a closing quote there is no text, and readConfig treats the whole line as not
    // understood.
    return std::nullopt;
}

bool onlyBlanksFrom(const std::string& line, std::size_t position) {
    // Lines that end in "\r\n" still carry the "\r" here.
    return line.find_first_not_of(" \r", position) == std::string::npos;
}

const std::string header = "# gantry-host configuration";
} // namespace

std::string writeConfig(const HostRuntime& runtime, const std::vector<KeptConfigLine>& kept) {
    std::string text = header + "\n";
    for (const auto& [name, variable] : runtime.variables())
        if (variable->saveToConfig) text += "set " + name + " " + quoted(variable->value) + "\n";
    for (const auto& [key, command] : runtime.binds())
        text += "bind " + quoted(key) + " " + quoted(command) + "\n";
    for (const KeptConfigLine& line : kept) {
        const auto variable = line.variable.empty() ? nullptr : runtime.findVariable(line.variable);
        // A kept setting is left out once its variable is registered and saved, since the first
        // loop has written it already; otherwise the file would set it twice.
        if (variable == nullptr || !variable->saveToConfig) text += line.text;
    }
    return text;
}

std::vector<KeptConfigLine> readConfig(HostRuntime& runtime, const std::string& text) {
    std::vector<KeptConfigLine> kept;
    int number = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        const std::string raw = text.substr(start, end + 1 - start); // with its '\n', if it has one
        start = end + 1;
        ++number;
        // writeConfig puts its own header first, so keeping this one would add another with each
        // save.
        if (line == header) continue;
        // The blank check comes first, so line[0] is read only when the line has a character.
        if (onlyBlanksFrom(line, 0) || line[0] == '#') {
            kept.push_back({raw, ""});
            continue;
        }
        bool understood = false;
        if (line.rfind("set ", 0) == 0) {
            // The name starts after the four characters of "set ". In set speed "5" the next space
            // is at 9, so the name is the 5 characters from 4.
            const auto nameEnd = line.find(' ', 4);
            std::size_t position = nameEnd;
            const auto value = nameEnd == std::string::npos ? std::nullopt : unquote(line, position);
            if (value && onlyBlanksFrom(line, position)) {
                understood = true;
                const std::string name = line.substr(4, nameEnd - 4);
                if (auto variable = runtime.findVariable(name))
                    variable->value = *value;
                else
                    kept.push_back({raw, name});
            }
        } else if (line.rfind("bind ", 0) == 0) {
            std::size_t position = 5;
            const auto key = unquote(line, position);
            // Continues from where the key's closing quote left position.
            const auto command = key ? unquote(line, position) : std::nullopt;
            if (command && onlyBlanksFrom(line, position)) {
                understood = true;
                // A refused bind was still understood, so it is kept without the "skipped"
                // message.
                if (!runtime.setBind(*key, *command)) kept.push_back({raw, ""});
            }
        }
        if (!understood) {
            runtime.log("config line " + std::to_string(number) + " skipped (kept in the file): " + line);
            kept.push_back({raw, ""});
        }
    }
    return kept;
}
