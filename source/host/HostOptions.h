#pragma once
// gantry-host's command line.

#include <optional>
#include <string>
#include <vector>

#include "pluginsdk/HostRuntime.h"

// The canvas sizes the host takes, for --size and a script's resize step.
struct CanvasSizeRange {
    static constexpr int minWidth = 320, minHeight = 240, maxSide = 8192;
    static bool holds(int width, int height) {
        return width >= minWidth && height >= minHeight && width <= maxSide && height <= maxSide;
    }
};

struct HostOptions {
    std::vector<std::string> plugins; // --plugin PATH (repeatable)
    bool window = false;              // --window: GLFW window with OpenGL; otherwise headless
    int width = 1920;                 // --size WxH: window and canvas size
    int height = 1080;
    int frames = -1;                    // --frames N; -1: headless 1, window until closed
    std::string script;                 // --script FILE
    std::string feed;                   // --feed FILE.csv: recorded game values instead of the demo game
    std::string config;                 // --config FILE: binds and saved variables, read and written
    std::string data;                   // --data FOLDER: the plugins' data folder (else each its default)
    std::string screenshot;             // --screenshot FILE.png, after the last frame (window only)
    bool trace = false;                 // --trace: print every canvas call
    bool watch = false;                 // --watch: run plugins from copies, reload a rebuilt library
    std::vector<std::string> commands;  // --command TEXT, run after loading (repeatable)
    GameMode gameMode = GameMode::None; // --game none|freeplay|training
    std::optional<Vector> car;          // --car X,Y,Z
};

struct ParsedOptions {
    std::optional<HostOptions> options; // empty when the line was refused
    std::string error;                  // why, in one line
};

// Drive mappings (--drive d=/folder) are applied to the platform layer while parsing.
ParsedOptions parseHostOptions(int argc, char** argv);

extern const char* const hostUsage;
