#pragma once
// Frames of a Host that a test drives itself, each run as the host's own loop runs one, on a
// recording canvas. Given input, it reaches Dear ImGui before each frame, as a window feeds it.

#include "host/FrameInput.h"
#include "host/Host.h"
#include "pluginsdk/RecordingCanvas.h"

inline void runFrames(Host& host, int count) {
    for (int i = 0; i < count; ++i) {
        RecordingCanvas canvas;
        host.beginFrame();
        host.drawFrame(canvas);
        host.endFrame();
    }
}

inline void runFrames(Host& host, int count, const FrameInput& input) {
    for (int i = 0; i < count; ++i) {
        applyToImGui(input);
        runFrames(host, 1);
    }
}
