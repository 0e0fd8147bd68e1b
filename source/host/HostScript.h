#pragma once
// A script for unattended runs: one step per line, '#' starts a comment.
//
//   command TEXT        run a console command (e.g. "togglemenu DrawletMenu")
//   key [MOD+]NAME      press a key for the next frame (MOD: ctrl, shift, alt; any letter case,
//                       e.g. "key ctrl+z", "key shift+up"); without modifiers it also runs the
//                       command bound to NAME, if any, as a game key does
//   enter / backspace / escape   the same as "key enter" and so on
//   mouse X Y           move the cursor to window pixel (X, Y)
//   down / up           press / release the left mouse button
//   click X Y           move, press for one frame, release for one frame
//   rightclick X Y      the same with the right button
//   wheel N             turn the mouse wheel N steps in the next frame (negative: towards the user)
//   type TEXT           type TEXT into the focused text field
//   frames N            run N frames
//   game MODE           none | freeplay | training
//   car X Y Z / nocar   place or remove the local car
//   screenshot FILE     save the next rendered frame as PNG (window mode only)
//   resize W H          the window (headless: the display) becomes W x H pixels from the next
//                       frame on, as when the user resizes it (320 x 240 to 8192 x 8192)

#include <string>
#include <vector>

struct ScriptStep {
    enum class Kind {
        Command,
        Key,
        Mouse,
        Down,
        Up,
        Click,
        RightClick,
        Wheel,
        Type,
        Frames,
        Game,
        Car,
        NoCar,
        Screenshot,
        Resize
    };
    Kind kind;
    std::string text;          // command, key name (the host's spelling), typed text, game mode, file
    float x = 0, y = 0, z = 0; // mouse or car coordinates, wheel steps
    int count = 0;             // frames; a key's code
    bool ctrl = false, shift = false, alt = false; // a key's modifiers
    int line = 0;                                  // for error messages
};

struct ParsedScript {
    std::vector<ScriptStep> steps;
    std::string error; // "line N: ..." when a line could not be read; steps are then empty
};

ParsedScript parseHostScript(const std::string& text);
