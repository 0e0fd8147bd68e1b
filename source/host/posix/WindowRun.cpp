/*
 * Runs the host in a GLFW window drawn with OpenGL 3, either live or from a script. Setup goes
 * from GLFW to the window, its GL context, the ImGui backends and the cursors; teardown goes back
 * in reverse. In between, playWindowFrames is handed runFrame, which takes one frame from resize
 * and events through input and drawing to the buffer swap.
 */
#include "host/WindowRun.h"

#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <iostream>
#include <optional>

#include "host/FrameInput.h"
#include "host/Host.h"
#include "host/HostOptions.h"
#include "host/KeyNames.h"
#include "host/WindowFrame.h"
#include "host/posix/WindowCursors.h"
#include "pluginsdk/RecordingCanvas.h"

namespace {
std::vector<std::string> pressedKeys; // filled by the key callback during glfwPollEvents

void onKey(GLFWwindow*, int key, int, int action, int) {
    // GLFW also reports repeats and releases; dropping them records a held key once.
    if (action != GLFW_PRESS) return;
    const std::string name = keyName(key);
    if (!name.empty()) pressedKeys.push_back(name);
}
} // namespace

int runWindow(Host& host, const HostOptions& options, const std::vector<ScriptStep>& script) {
    if (!glfwInit()) {
        std::cerr << "gantry-host: cannot open a window (no display?); run headless or under xvfb-run\n";
        return 1;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    // The canvas is the window: a resized window is a canvas of the new size from its next frame.
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    GLFWwindow* window = glfwCreateWindow(options.width, options.height, "gantry-host", nullptr, nullptr);
    if (window == nullptr) {
        std::cerr << "gantry-host: cannot create an OpenGL 3 window\n";
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    // Live frames wait for the display's refresh, while scripted ones run without waiting.
    glfwSwapInterval(script.empty() ? 1 : 0);
    glfwSetKeyCallback(window, onKey); // installed first, so the ImGui backend chains to it
    ImGui::SetCurrentContext(host.imguiContext());
    ImGui_ImplGlfw_InitForOpenGL(window, true);
    ImGui_ImplOpenGL3_Init("#version 130");
    // Kept in an optional so that the cursors can be destroyed by hand before the window is, not
    // at the end of the function. Their constructor needs the ImGui context made current above.
    std::optional<WindowCursors> cursors(std::in_place, window);

    const bool scripted = !script.empty();
    RecordingCanvas trace({options.width, options.height});
    int frameNumber = 0;
    auto runFrame = [&](const FrameInput& scriptInput, const std::string& screenshotPath) {
        if (scriptInput.resizeWidth > 0)
            glfwSetWindowSize(window, scriptInput.resizeWidth, scriptInput.resizeHeight);
        // Polling comes before the backends' new frame, so that ImGui works with the latest events
        // and onKey has added this frame's presses to pressedKeys.
        glfwPollEvents();
        // A close request ends the run here, before the frame is drawn or counted.
        if (glfwWindowShouldClose(window)) return false;
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplGlfw_NewFrame();
        FrameInput input = scriptInput;
        // A script's input passes through unchanged; in a live run the real pointer supplies the
        // position and the left button.
        if (!scripted) {
            double x = 0, y = 0;
            glfwGetCursorPos(window, &x, &y);
            input.cursorX = static_cast<float>(x);
            input.cursorY = static_cast<float>(y);
            input.buttonDown = glfwGetMouseButton(window, GLFW_MOUSE_BUTTON_LEFT) == GLFW_PRESS;
        }
        int width = 0, height = 0;
        // Read anew each frame, in pixels, which can differ from the window's size on a scaled
        // display.
        glfwGetFramebufferSize(window, &width, &height);
        runWindowFrame(host, options, trace,
                       {input, scripted, pressedKeys, frameNumber, width, height, screenshotPath});
        cursors->show(ImGui::GetMouseCursor());
        glfwSwapBuffers(window);
        ++frameNumber;
        return true;
    };

    playWindowFrames(host, options, script, frameNumber, runFrame);

    host.unloadAll(); // images release their textures while the GL context is alive
    cursors.reset();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}
