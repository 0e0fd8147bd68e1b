/*
 * Runs one window frame from input to rendered pixels, and the loop that repeats such frames.
 * Input is applied first, then plugins draw through a canvas, and the finished draw data is
 * rendered over a cleared framebuffer. The loop knows the window only through the frame function
 * it is given.
 */
#include "host/WindowFrame.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <iostream>
// OpenGL 1.1 is all this needs; Windows' gl.h wants the API's calling conventions declared first.
#ifdef _WIN32
#include <windows.h>
#endif
#include <GL/gl.h>

#include "host/GlPixels.h"
#include "host/Host.h"
#include "host/HostOptions.h"
#include "host/TeeCanvas.h"
#include "pluginsdk/ImDrawListCanvas.h"
#include "pluginsdk/RecordingCanvas.h"

void runWindowFrame(Host& host, const HostOptions& options, RecordingCanvas& trace,
                    const WindowFrame& frame) {
    if (frame.scripted) applyToImGui(frame.input);
    applyToPlatform(frame.input);
    // Bound keys are the game's: they act only while the overlay does not want the keyboard.
    if (!ImGui::GetIO().WantCaptureKeyboard)
        for (const auto& key : frame.pressedKeys)
            host.runtime.pressKey(key);
    // Emptied even when the overlay had the keyboard, so held-back keys do not fire in a later
    // frame.
    frame.pressedKeys.clear();

    host.beginFrame();
    ImDrawListCanvas canvas(ImGui::GetBackgroundDrawList(), uploadTexture);
    // The recorder outlives the frame, so it is cleared to print only this frame's calls.
    trace.clear();
    TeeCanvas tee(canvas, trace);
    host.drawFrame(options.trace ? static_cast<CanvasTarget&>(tee) : canvas);
    host.endFrame();
    if (options.trace)
        for (const auto& call : trace.calls())
            std::cout << "frame " << frame.number << ": " << call << '\n';

    glViewport(0, 0, frame.width, frame.height);
    glClearColor(0.16f, 0.20f, 0.26f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // Read after rendering and before the caller's swap, which leaves the back buffer undefined.
    if (!frame.screenshotPath.empty())
        saveScreenshot(frame.screenshotPath, frame.width, frame.height, host.runtime);
}

// frameNumber is a reference because runFrame is expected to advance it; a copy would never reach
// the limit.
void playWindowFrames(Host& host, const HostOptions& options, const std::vector<ScriptStep>& script,
                      const int& frameNumber, const ScriptPlayer::RunFrame& runFrame) {
    if (!script.empty()) {
        ScriptPlayer player(host.runtime, script);
        player.play(runFrame);
    } else {
        while (options.frames < 0 || frameNumber < options.frames)
            if (!runFrame(FrameInput{}, "")) break;
    }
    // One frame more than the loop ran: with a limit of 3, the picture is of a fourth.
    if (!options.screenshot.empty()) runFrame(FrameInput{}, options.screenshot);
}
