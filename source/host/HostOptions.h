#pragma once
// gantry-host's command line.

#include <optional>
#include <string>
#include <vector>

#include "pluginsdk/HostRuntime.h"

struct HostOptions {
    std::vector<std::string> plugins;   // --plugin PATH (repeatable)
    int frames = 1;                     // --frames N
    bool trace = false;                 // --trace: print every canvas call
    std::vector<std::string> commands;  // --command TEXT, run after loading (repeatable)
    GameMode gameMode = GameMode::None; // --game none|freeplay|training
    std::optional<Vector> car;          // --car X,Y,Z
};

struct ParsedOptions {
    std::optional<HostOptions> options;  // empty when the line was refused
    std::string error;                   // why, in one line
};

// Drive mappings (--drive d=/folder) are applied to the platform layer while parsing.
ParsedOptions parseHostOptions(int argc, char** argv);

extern const char* const hostUsage;
