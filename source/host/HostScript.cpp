/*
 * Reads a script's text into a list of steps, without running any of them. parseHostScript takes
 * one line at a time, splits off its first word, looks up the step's kind and checks the rest of
 * the line by that kind. The helpers write the numbers and keys they read straight into the step.
 * The first line that cannot be read ends the parse with its number and no steps, so a script is
 * accepted as a whole or not at all.
 */
#include "host/HostScript.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "host/HostOptions.h"
#include "host/KeyNames.h"

namespace {
using Kind = ScriptStep::Kind;

// The '\r' counts as blank because getline leaves it at the end of each line of a file with
// Windows line ends.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Fills x, y and z in that order, so count may be 3 at most. Anything left over is refused: "10 20
// 5" is no answer to a count of 2.
bool readNumbers(std::istringstream& in, int count, ScriptStep& step) {
    float* targets[] = {&step.x, &step.y, &step.z};
    for (int i = 0; i < count; ++i)
        if (!(in >> *targets[i])) return false;
    std::string extra;
    return !(in >> extra);
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// "ctrl+shift+z": modifiers, then one key name. The name is stored in the host's spelling.
bool readKeyChord(const std::string& text, ScriptStep& step) {
    // "Ctrl+shift+z" sets ctrl, then shift, and leaves "z" as the key. A '+' at the very end does
    // not split: "ctrl+" stays whole, is no key name, and the chord is refused.
    std::string rest = text;
    for (auto plus = rest.find('+'); plus != std::string::npos && plus + 1 < rest.size();
         plus = rest.find('+')) {
        const std::string modifier = lowered(rest.substr(0, plus));
        bool* flag = modifier == "ctrl"    ? &step.ctrl
                     : modifier == "shift" ? &step.shift
                     : modifier == "alt"   ? &step.alt
                                           : nullptr;
        if (flag == nullptr) return false;
        *flag = true;
        rest = rest.substr(plus + 1);
    }
    // The code goes into count, the field that holds the number of frames for a "frames" step.
    step.count = keyCode(rest);
    if (step.count < 0) return false;
    step.text = keyName(step.count);
    return true;
}
} // namespace

ParsedScript parseHostScript(const std::string& text) {
    static const std::map<std::string, Kind> words = {{"command", Kind::Command},
                                                      {"key", Kind::Key},
                                                      {"mouse", Kind::Mouse},
                                                      {"down", Kind::Down},
                                                      {"up", Kind::Up},
                                                      {"click", Kind::Click},
                                                      {"type", Kind::Type},
                                                      {"frames", Kind::Frames},
                                                      {"game", Kind::Game},
                                                      {"car", Kind::Car},
                                                      {"nocar", Kind::NoCar},
                                                      {"screenshot", Kind::Screenshot},
                                                      {"rightclick", Kind::RightClick},
                                                      {"wheel", Kind::Wheel},
                                                      {"resize", Kind::Resize}};
    // Keys common enough in editing to be steps of their own.
    static const std::map<std::string, std::string> keySteps = {
        {"enter", "Enter"}, {"backspace", "Backspace"}, {"escape", "Escape"}};
    ParsedScript parsed;
    std::istringstream lines(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(lines, raw)) {
        // Blank and comment lines are counted too, so the number in an error matches the one in a
        // text editor.
        ++lineNumber;
        const std::string line = trimmed(raw);
        // Only a '#' at the start of a line makes a comment; later in a line it belongs to the
        // step's text.
        if (line.empty() || line[0] == '#') continue;
        const auto space = line.find(' ');
        const std::string word = line.substr(0, space);
        // The rest is trimmed as well, so a "type" step loses the blanks around its text but keeps
        // those inside it.
        const std::string rest = space == std::string::npos ? "" : trimmed(line.substr(space + 1));
        const auto keyStep = keySteps.find(word);
        if (keyStep != keySteps.end()) {
            ScriptStep step{Kind::Key, keyStep->second};
            step.line = lineNumber;
            // These words take nothing after them: "enter 2" is refused. readKeyChord fills in the
            // key's code as it does for a "key" step.
            if (!rest.empty() || !readKeyChord(keyStep->second, step))
                return {{}, "line " + std::to_string(lineNumber) + ": cannot read \"" + line + "\""};
            parsed.steps.push_back(step);
            continue;
        }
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
        case Kind::RightClick:
            ok = readNumbers(numbers, 2, step);
            break;
        case Kind::Wheel:
            ok = readNumbers(numbers, 1, step);
            break;
        case Kind::Key:
            ok = readKeyChord(rest, step);
            break;
        case Kind::Car:
            ok = readNumbers(numbers, 3, step);
            break;
        case Kind::Resize:
            // The sizes are read as floats, so fractions have to be refused: "resize 640.5 480"
            // fails here, and "resize 200 480" fails because the width is below 320.
            ok = readNumbers(numbers, 2, step) && step.x == std::floor(step.x) &&
                 step.y == std::floor(step.y) &&
                 CanvasSizeRange::holds(static_cast<int>(step.x), static_cast<int>(step.y));
            break;
        case Kind::Frames:
            // The eof test refuses a tail: in "10x" reading stops at the x. Blanks at the end
            // cannot upset it, as rest is already trimmed.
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
            // Command, type and screenshot steps need some text, but what it says is not checked
            // here.
            ok = !rest.empty();
            break;
        }
        if (!ok) return {{}, "line " + std::to_string(lineNumber) + ": cannot read \"" + line + "\""};
        parsed.steps.push_back(step);
    }
    return parsed;
}
