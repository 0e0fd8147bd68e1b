/*
 * Opens a GLFW window, joins Dear ImGui to it and runs frames until a script, a frame limit or the
 * user ends them. One frame function does the whole cycle of polling, input, plugin drawing,
 * rendering, optional screenshot and buffer swap, and both the script player and the interactive
 * loop call it. Key presses travel from the GLFW callback to the frame through a shared list.
 * Everything that touches OpenGL, the plugins' textures included, must happen between making the
 * context current and destroying the window.
 */
#include "host/WindowRun.h"

#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <iostream>

#include "host/FrameInput.h"
#include "host/Host.h"
#include "host/HostOptions.h"
#include "host/KeyNames.h"
#include "host/Screenshot.h"
#include "host/ScriptPlayer.h"
#include "host/TeeCanvas.h"
#include "pluginsdk/ImDrawListCanvas.h"
#include "pluginsdk/ImageWrapper.h"
#include "pluginsdk/RecordingCanvas.h"

namespace {
// At file scope because a GLFW callback is a plain function pointer and cannot capture state.
std::vector<std::string> pressedKeys; // filled by the key callback during glfwPollEvents

// Releases and auto-repeats are ignored, so holding a key counts as one press; keys without a name
// are dropped.
void onKey(GLFWwindow*, int key, int, int action, int) {
    if (action != GLFW_PRESS) return;
    const std::string name = keyName(key);
    if (!name.empty()) pressedKeys.push_back(name);
}

// Makes a texture from the image's pixels and leaves its handle with the image, along with the
// function that deletes it.
ImTextureID uploadTexture(ImageWrapper& image) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // RGBA rows are a multiple of 4 bytes long, so this alignment expects no padding: 3 pixels
    // make 12 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba().data());
    image.setTexture(texture, [](std::uintptr_t handle) {
        const auto id = static_cast<GLuint>(handle);
        glDeleteTextures(1, &id);
    });
    // Widened to pointer size first, as a GLuint is narrower than a pointer on 64-bit systems.
    return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture));
}

// OpenGL returns the bottom row first while writePng wants the top row first, so the rows are
// copied in reverse.
bool saveScreenshot(const std::string& path, int width, int height, HostRuntime& runtime) {
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // With a height of 3, output rows 0, 1 and 2 come from read rows 2, 1 and 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(&bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row, &topDown[y * row]);
    std::string error;
    if (!writePng(path, width, height, topDown, error)) {
        runtime.log("screenshot " + path + " failed: " + error);
        return false;
    }
    runtime.log("screenshot saved to " + path);
    return true;
}
} // namespace

int runWindow(Host& host, const HostOptions& options, const std::vector<ScriptStep>& script) {
    if (!glfwInit()) {
        std::cerr << "gantry-host: cannot open a window (no display?); run headless or under xvfb-run\n";
        return 1;
    }
    // Hints affect only windows created after them, so they come before glfwCreateWindow.
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(options.width, options.height, "gantry-host", nullptr, nullptr);
    if (window == nullptr) {
        std::cerr << "gantry-host: cannot create an OpenGL 3 window\n";
        glfwTerminate();
        return 1;
    }
    // The OpenGL backend and the calls below act on the current context, so this must come before
    // them.
    glfwMakeContextCurrent(window);
    // A user's frames wait for the display's refresh; a script's run without waiting.
    glfwSwapInterval(script.empty() ? 1 : 0);
    glfwSetKeyCallback(window, onKey); // installed first, so the ImGui backend chains to it
    ImGui::SetCurrentContext(host.imguiContext());
    ImGui_ImplGlfw_InitForOpenGL(window, true);
    // GLSL 1.30 is the shader version that belongs to OpenGL 3.0.
    ImGui_ImplOpenGL3_Init("#version 130");

    const bool scripted = !script.empty();
    RecordingCanvas trace({options.width, options.height});
    int frameNumber = 0;
    // Captures by reference, so frameNumber and the window are shared with the loops below.
    // Returns false only when the window is to close.
    auto runFrame = [&](const FrameInput& scriptInput, const std::string& screenshotPath) {
        glfwPollEvents();
        // Checked before the NewFrame calls, so a closing window leaves no frame begun and
        // unfinished.
        if (glfwWindowShouldClose(window)) return false;
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplGlfw_NewFrame();
        FrameInput input = scriptInput;
        // In interactive use the GLFW backend feeds Dear ImGui itself; the values read here are
        // for applyToPlatform.
        if (!scripted) {
            double x = 0, y = 0;
            glfwGetCursorPos(window, &x, &y);
            input.cursorX = static_cast<float>(x);
            input.cursorY = static_cast<float>(y);
            input.buttonDown = glfwGetMouseButton(window, GLFW_MOUSE_BUTTON_LEFT) == GLFW_PRESS;
        } else {
            applyToImGui(input);
        }
        applyToPlatform(input);
        // Bound keys are the game's: they act only while the overlay does not want the keyboard.
        if (!ImGui::GetIO().WantCaptureKeyboard)
            for (const auto& key : pressedKeys)
                host.runtime.pressKey(key);
        pressedKeys.clear();

        host.beginFrame();
        ImDrawListCanvas canvas(ImGui::GetBackgroundDrawList(), uploadTexture);
        trace.clear();
        TeeCanvas tee(canvas, trace);
        host.drawFrame(options.trace ? static_cast<CanvasTarget&>(tee) : canvas);
        host.endFrame();
        if (options.trace)
            for (const auto& call : trace.calls())
                std::cout << "frame " << frameNumber << ": " << call << '\n';

        int width = 0, height = 0;
        // Asked from GLFW in pixels, as the framebuffer can be larger than the window's size on
        // high-density displays.
        glfwGetFramebufferSize(window, &width, &height);
        glViewport(0, 0, width, height);
        glClearColor(0.16f, 0.20f, 0.26f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        // A failed save is logged and the run goes on.
        if (!screenshotPath.empty()) saveScreenshot(screenshotPath, width, height, host.runtime);
        glfwSwapBuffers(window);
        ++frameNumber;
        return true;
    };

    if (scripted) {
        ScriptPlayer player(host.runtime, script);
        player.play(runFrame);
    } else {
        // A negative limit means no limit; a limit of 2 runs frames 0 and 1.
        while (options.frames < 0 || frameNumber < options.frames)
            if (!runFrame(FrameInput{}, "")) break;
    }
    // Takes an extra frame with default input. If the window was closed, runFrame returns at once
    // and no picture is saved.
    if (!options.screenshot.empty()) {
        FrameInput last;
        runFrame(last, options.screenshot);
    }

    host.unloadAll(); // images release their textures while the GL context is alive
    // Taken down in reverse order of setup: the renderer still needs the context, and the GLFW
    // backend its window.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}
