#pragma once
// A script for unattended runs: one step per line, '#' starts a comment.
//
//   command TEXT        run a console command (e.g. "togglemenu DrawletMenu")
//   key NAME            press a game key: runs the command bound to NAME, if any
//   mouse X Y           move the cursor to window pixel (X, Y)
//   down / up           press / release the left mouse button
//   click X Y           move, press for one frame, release for one frame
//   type TEXT           type TEXT into the focused text field
//   frames N            run N frames
//   game MODE           none | freeplay | training
//   car X Y Z / nocar   place or remove the local car
//   screenshot FILE     save the next rendered frame as PNG (window mode only)

#include <optional>
#include <string>
#include <vector>

struct ScriptStep {
    enum class Kind { Command, Key, Mouse, Down, Up, Click, Type, Frames, Game, Car, NoCar, Screenshot };
    Kind kind;
    std::string text;          // command, key name, typed text, game mode, file
    float x = 0, y = 0, z = 0; // mouse or car coordinates
    int count = 0;             // frames
    int line = 0;              // for error messages
};

struct ParsedScript {
    std::vector<ScriptStep> steps;
    std::string error; // "line N: ..." when a line could not be read; steps are then empty
};

ParsedScript parseHostScript(const std::string& text);
std::optional<std::string> readTextFile(const std::string& path);
