#include "host/WindowRun.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_win32.h>
#include <imgui.h>
#include <iostream>
#include <windows.h>

#include "host/FrameInput.h"
#include "host/Host.h"
#include "host/HostOptions.h"
#include "host/KeyNames.h"
#include "host/WindowFrame.h"
#include "host/windows/Win32Keys.h"
#include "pluginsdk/RecordingCanvas.h"

extern IMGUI_IMPL_API LRESULT ImGui_ImplWin32_WndProcHandler(HWND window, UINT message, WPARAM wParam,
                                                             LPARAM lParam);

namespace {
std::vector<std::string> pressedKeys; // filled by the window procedure while messages are handled
bool closeRequested = false;

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (ImGui_ImplWin32_WndProcHandler(window, message, wParam, lParam)) return 1;
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // A held key repeats its message; a bind fires once per press.
        if ((lParam & (1L << 30)) == 0) {
            const std::string name = keyName(hostKeyCode(static_cast<unsigned>(wParam)));
            if (!name.empty()) pressedKeys.push_back(name);
        }
        break;
    case WM_CLOSE:
        closeRequested = true;
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The game draws full screen: a borderless window at the screen's corner, so that a cursor
// position on the screen (what GetCursorPos gives the plugin) is one on the canvas.
HWND openWindow(int width, int height) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = L"gantry-host";
    if (!RegisterClassExW(&windowClass)) return nullptr;
    return CreateWindowExW(0, windowClass.lpszClassName, L"gantry-host", WS_POPUP | WS_VISIBLE, 0, 0, width,
                           height, nullptr, nullptr, windowClass.hInstance, nullptr);
}

HGLRC makeOpenGLContext(HDC device) {
    PIXELFORMATDESCRIPTOR format{};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.iPixelType = PFD_TYPE_RGBA;
    format.cColorBits = 32;
    format.cAlphaBits = 8;
    format.iLayerType = PFD_MAIN_PLANE;
    const int chosen = ChoosePixelFormat(device, &format);
    if (chosen == 0 || !SetPixelFormat(device, chosen, &format)) return nullptr;
    HGLRC context = wglCreateContext(device);
    if (context != nullptr && !wglMakeCurrent(device, context)) {
        wglDeleteContext(context);
        return nullptr;
    }
    return context;
}

// Handles the waiting messages; false once the window was asked to close.
bool handleMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return !closeRequested;
}

// The user's own mouse, in the window's (= canvas) pixels.
FrameInput userInput(HWND window) {
    FrameInput input;
    POINT cursor{};
    if (GetCursorPos(&cursor) && ScreenToClient(window, &cursor)) {
        input.cursorX = static_cast<float>(cursor.x);
        input.cursorY = static_cast<float>(cursor.y);
    }
    input.buttonDown = (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
    return input;
}
} // namespace

int runWindow(Host& host, const HostOptions& options, const std::vector<ScriptStep>& script) {
    HWND window = openWindow(options.width, options.height);
    if (window == nullptr) {
        std::cerr << "gantry-host: cannot open a window (no display?); run headless or under xvfb-run\n";
        return 1;
    }
    HDC device = GetDC(window);
    HGLRC context = makeOpenGLContext(device);
    if (context == nullptr) {
        std::cerr << "gantry-host: cannot create an OpenGL context for the window\n";
        ReleaseDC(window, device);
        DestroyWindow(window);
        return 1;
    }
    ImGui::SetCurrentContext(host.imguiContext());
    ImGui_ImplWin32_Init(window);
    ImGui_ImplOpenGL3_Init("#version 130");
    const bool scripted = !script.empty();
    // The backend maps Dear ImGui's keys to virtual-key codes; a script's keys are host codes.
    if (scripted) mapImGuiKeysToHostCodes();

    RecordingCanvas trace({options.width, options.height});
    int frameNumber = 0;
    auto runFrame = [&](const FrameInput& scriptInput, const std::string& screenshotPath) {
        // Borderless, so the window's size is its client area's: the canvas of the next frame.
        if (scriptInput.resizeWidth > 0)
            SetWindowPos(window, nullptr, 0, 0, scriptInput.resizeWidth, scriptInput.resizeHeight,
                         SWP_NOMOVE | SWP_NOZORDER);
        if (!handleMessages()) return false;
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplWin32_NewFrame();
        const FrameInput input = scripted ? scriptInput : userInput(window);
        RECT client{};
        GetClientRect(window, &client);
        runWindowFrame(host, options, trace,
                       {input, scripted, pressedKeys, frameNumber, client.right - client.left,
                        client.bottom - client.top, screenshotPath});
        SwapBuffers(device);
        ++frameNumber;
        return true;
    };

    playWindowFrames(host, options, script, frameNumber, runFrame);

    host.unloadAll(); // images release their textures while the GL context is alive
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplWin32_Shutdown();
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context);
    ReleaseDC(window, device);
    DestroyWindow(window);
    return 0;
}
