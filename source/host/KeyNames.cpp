#include "host/KeyNames.h"

#include <GLFW/glfw3.h>

std::string keyName(int glfwKey) {
    if (glfwKey >= GLFW_KEY_F1 && glfwKey <= GLFW_KEY_F25)
        return "F" + std::to_string(glfwKey - GLFW_KEY_F1 + 1);
    if (glfwKey >= GLFW_KEY_A && glfwKey <= GLFW_KEY_Z)
        return std::string(1, static_cast<char>('A' + glfwKey - GLFW_KEY_A));
    if (glfwKey >= GLFW_KEY_0 && glfwKey <= GLFW_KEY_9)
        return std::string(1, static_cast<char>('0' + glfwKey - GLFW_KEY_0));
    switch (glfwKey) {
    case GLFW_KEY_SPACE:
        return "Space";
    case GLFW_KEY_TAB:
        return "Tab";
    case GLFW_KEY_ESCAPE:
        return "Escape";
    case GLFW_KEY_ENTER:
        return "Enter";
    case GLFW_KEY_INSERT:
        return "Insert";
    case GLFW_KEY_DELETE:
        return "Delete";
    case GLFW_KEY_HOME:
        return "Home";
    case GLFW_KEY_END:
        return "End";
    case GLFW_KEY_PAGE_UP:
        return "PageUp";
    case GLFW_KEY_PAGE_DOWN:
        return "PageDown";
    default:
        return "";
    }
}
