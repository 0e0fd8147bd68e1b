#pragma once
// The part of a window's frame that is the same on every system, between its backends' NewFrame
// calls and its drawing: the frame's input handed on, the bound keys pressed, the plugins' frame
// on the overlay's canvas (traced when asked), and the draw data rendered over a cleared screen.

#include <string>
#include <vector>

#include "host/FrameInput.h"
#include "host/ScriptPlayer.h"

class Host;
class RecordingCanvas;
struct HostOptions;

struct WindowFrame {
    const FrameInput& input;               // the user's or the script's
    bool scripted;                         // the script's input also goes to Dear ImGui
    std::vector<std::string>& pressedKeys; // key names pressed since the last frame; emptied
    int number;                            // for the trace lines
    int width, height;                     // the framebuffer's size
    const std::string& screenshotPath;     // empty: no screenshot
};

// Needs the window's OpenGL context current; the caller swaps the buffers after.
void runWindowFrame(Host& host, const HostOptions& options, RecordingCanvas& trace, const WindowFrame& frame);

// The run itself, the same on every system: the script's frames, or frames until options.frames
// (or the window closes), then the screenshot asked for. frameNumber counts the frames run.
void playWindowFrames(Host& host, const HostOptions& options, const std::vector<ScriptStep>& script,
                      const int& frameNumber, const ScriptPlayer::RunFrame& runFrame);
