#include "host/HostScript.h"

#include <fstream>
#include <map>
#include <sstream>

namespace {
using Kind = ScriptStep::Kind;

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool readNumbers(std::istringstream& in, int count, ScriptStep& step) {
    float* targets[] = {&step.x, &step.y, &step.z};
    for (int i = 0; i < count; ++i)
        if (!(in >> *targets[i])) return false;
    std::string extra;
    return !(in >> extra);
}
} // namespace

ParsedScript parseHostScript(const std::string& text) {
    static const std::map<std::string, Kind> words = {
        {"command", Kind::Command}, {"key", Kind::Key},       {"mouse", Kind::Mouse},
        {"down", Kind::Down},       {"up", Kind::Up},         {"click", Kind::Click},
        {"type", Kind::Type},       {"frames", Kind::Frames}, {"game", Kind::Game},
        {"car", Kind::Car},         {"nocar", Kind::NoCar},   {"screenshot", Kind::Screenshot}};
    ParsedScript parsed;
    std::istringstream lines(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(lines, raw)) {
        ++lineNumber;
        const std::string line = trimmed(raw);
        if (line.empty() || line[0] == '#') continue;
        const auto space = line.find(' ');
        const std::string word = line.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : trimmed(line.substr(space + 1));
        auto found = words.find(word);
        if (found == words.end())
            return {{}, "line " + std::to_string(lineNumber) + ": unknown step \"" + word + "\""};

        ScriptStep step{found->second, rest};
        step.line = lineNumber;
        std::istringstream numbers(rest);
        bool ok = true;
        switch (step.kind) {
        case Kind::Mouse:
        case Kind::Click:
            ok = readNumbers(numbers, 2, step);
            break;
        case Kind::Car:
            ok = readNumbers(numbers, 3, step);
            break;
        case Kind::Frames:
            ok = (numbers >> step.count) && step.count >= 0 && numbers.eof();
            break;
        case Kind::Down:
        case Kind::Up:
        case Kind::NoCar:
            ok = rest.empty();
            break;
        case Kind::Game:
            ok = rest == "none" || rest == "freeplay" || rest == "training";
            break;
        default:
            ok = !rest.empty();
            break;
        }
        if (!ok) return {{}, "line " + std::to_string(lineNumber) + ": cannot read \"" + line + "\""};
        parsed.steps.push_back(step);
    }
    return parsed;
}

std::optional<std::string> readTextFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
