/*
 * Makes one GLFW cursor per ImGui shape up front, a standard one where glfwStandardCursor gives a
 * positive code and a drawn one otherwise, then switches the window between them as show is
 * called. GLFW must be initialised and an ImGui context current before construction.
 */
#include "host/posix/WindowCursors.h"

#include <GLFW/glfw3.h>

#include "host/CursorShapes.h"

WindowCursors::WindowCursors(GLFWwindow* window) : window_(window) {
    // Without this flag the ImGui backend would set its own cursor each frame and override show.
    ImGui::GetIO().ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    for (ImGuiMouseCursor cursor = 0; cursor < ImGuiMouseCursor_COUNT; ++cursor) {
        const int standard = glfwStandardCursor(cursor);
        if (standard > 0) {
            cursors_[cursor] = glfwCreateStandardCursor(standard);
            continue;
        }
        DrawnCursor drawn = drawnCursor(cursor);
        GLFWimage image{DrawnCursor::size, DrawnCursor::size, drawn.rgba.data()};
        // A display without that cursor gives none: the arrow stands in for it.
        if (!drawn.rgba.empty())
            cursors_[cursor] = glfwCreateCursor(&image, DrawnCursor::hotSpot, DrawnCursor::hotSpot);
    }
}

WindowCursors::~WindowCursors() {
    // Still uses the window, so this must run before glfwDestroyWindow.
    glfwSetCursor(window_, nullptr);
    for (GLFWcursor* cursor : cursors_)
        if (cursor != nullptr) glfwDestroyCursor(cursor);
}

void WindowCursors::show(ImGuiMouseCursor cursor) {
    // shown_ starts as the arrow, so asking for the arrow first leaves the window's default
    // pointer.
    if (cursor == shown_) return;
    shown_ = cursor;
    if (cursor == ImGuiMouseCursor_None || ImGui::GetIO().MouseDrawCursor) {
        glfwSetInputMode(window_, GLFW_CURSOR, GLFW_CURSOR_HIDDEN);
        return;
    }
    GLFWcursor* made = cursor >= 0 && cursor < ImGuiMouseCursor_COUNT ? cursors_[cursor] : nullptr;
    glfwSetCursor(window_, made != nullptr ? made : cursors_[ImGuiMouseCursor_Arrow]);
    glfwSetInputMode(window_, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
}
