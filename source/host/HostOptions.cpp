/*
 * Turns the command line into a HostOptions, or into a one-line reason why it was refused.
 * parseHostOptions walks the arguments once, from left to right, filling one local options object;
 * the small parsers above it return an empty optional for text they cannot read in full. The first
 * bad argument ends the walk, so a half-filled object is never returned. Rules that involve
 * several options are checked after the walk.
 */
#include "host/HostOptions.h"

#include <cstdio>
#include <cstdlib>

#include "platform/Drives.h"

const char* const hostUsage =
    "usage: gantry-host --plugin PATH [--window] [--size WxH] [--frames N] [--script FILE]\n"
    "                   [--screenshot OUT.png] [--config FILE] [--data FOLDER] [--trace] [--watch]\n"
    "                   [--drive L=FOLDER]...\n"
    "                   [--game none|freeplay|training] [--car X,Y,Z] [--feed FILE.csv] [--command TEXT]...";

namespace {
constexpr long maxFrames = 1000000;

// The whole text has to be a number: "12x" leaves end at the x and is refused, and so is empty
// text. A number too big for long comes back from strtol as its limit, so the range check refuses
// it too, and the cast to int cannot lose anything.
std::optional<int> parseCount(const std::string& text) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 0 || value > maxFrames) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<Vector> parseVector(const std::string& text) {
    Vector v;
    // The %c matches only when something follows the third number: "1,2,3" gives 3 and is taken,
    // "1,2,3x" gives 4 and is refused.
    char tail = 0;
    if (std::sscanf(text.c_str(), "%f,%f,%f%c", &v.x, &v.y, &v.z, &tail) != 3) return std::nullopt;
    return v;
}

std::optional<GameMode> parseGameMode(const std::string& text) {
    if (text == "none") return GameMode::None;
    if (text == "freeplay") return GameMode::Freeplay;
    if (text == "training") return GameMode::CustomTraining;
    return std::nullopt;
}
} // namespace

ParsedOptions parseHostOptions(int argc, char** argv) {
    HostOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // The switches without a value come first, because everything below takes the next
        // argument as its value.
        if (flag == "--trace" || flag == "--window" || flag == "--watch") {
            (flag == "--trace" ? options.trace : flag == "--window" ? options.window : options.watch) = true;
            continue;
        }
        if (i + 1 >= argc) return {std::nullopt, "missing value after " + flag};
        // The value is taken whatever it looks like: in "--config --trace" the config file is
        // named "--trace" and tracing stays off.
        const std::string value = argv[++i];
        if (flag == "--plugin") {
            options.plugins.push_back(value);
        } else if (flag == "--frames") {
            auto count = parseCount(value);
            if (!count)
                return {std::nullopt, "--frames needs a whole number from 0 to " + std::to_string(maxFrames) +
                                          ", not \"" + value + "\""};
            options.frames = *count;
        } else if (flag == "--size") {
            char tail = 0;
            if (std::sscanf(value.c_str(), "%dx%d%c", &options.width, &options.height, &tail) != 2 ||
                !CanvasSizeRange::holds(options.width, options.height))
                return {std::nullopt,
                        "--size needs WIDTHxHEIGHT (320x240 to 8192x8192), not \"" + value + "\""};
        } else if (flag == "--config") {
            options.config = value;
        } else if (flag == "--data") {
            options.data = value;
        } else if (flag == "--script") {
            options.script = value;
        } else if (flag == "--feed") {
            options.feed = value;
        } else if (flag == "--screenshot") {
            options.screenshot = value;
        } else if (flag == "--command") {
            options.commands.push_back(value);
        } else if (flag == "--drive") {
            if (!platform::parseDriveMapping(value))
                return {std::nullopt, "--drive needs LETTER=FOLDER, not \"" + value + "\""};
        } else if (flag == "--game") {
            auto mode = parseGameMode(value);
            if (!mode) return {std::nullopt, "--game is none, freeplay or training, not \"" + value + "\""};
            options.gameMode = *mode;
        } else if (flag == "--car") {
            auto car = parseVector(value);
            if (!car) return {std::nullopt, "--car needs X,Y,Z, not \"" + value + "\""};
            options.car = car;
        } else {
            return {std::nullopt, "unknown option " + flag};
        }
    }
    // Tested only after the loop, since options may come in any order: --screenshot may stand
    // before --window.
    if (options.plugins.empty()) return {std::nullopt, "no --plugin given"};
    if (!options.screenshot.empty() && !options.window) return {std::nullopt, "--screenshot needs --window"};
    return {options, ""};
}
