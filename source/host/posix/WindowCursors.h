#pragma once
// The pointer shapes of the host's GLFW window, made once, and the one Dear ImGui asks for shown
// after each frame (CursorShapes.h says which shape stands for which).

#include <array>
#include <imgui.h>

struct GLFWcursor;
struct GLFWwindow;

class WindowCursors {
  public:
    explicit WindowCursors(GLFWwindow* window); // the backend is told to leave the pointer alone
    ~WindowCursors();
    WindowCursors(const WindowCursors&) = delete;
    WindowCursors& operator=(const WindowCursors&) = delete;

    void show(ImGuiMouseCursor cursor); // after ImGui::Render, ImGui::GetMouseCursor()

  private:
    GLFWwindow* window_;
    std::array<GLFWcursor*, ImGuiMouseCursor_COUNT> cursors_{};
    ImGuiMouseCursor shown_ = ImGuiMouseCursor_Arrow;
};
