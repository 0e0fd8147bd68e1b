/*
 * Translates between GLFW key codes and the host's key names, and gives Dear ImGui the same codes.
 * keyName is the one source of names; keyCode searches through it, and isBindableKey goes there
 * and back, so the three cannot disagree. A name added to the table is therefore known to all of
 * them.
 */
#include "host/KeyNames.h"

#include <GLFW/glfw3.h>
#include <algorithm>
#include <cctype>
#include <imgui.h>

namespace {
struct NamedKey {
    int code;
    const char* name;
};

// Only keys whose names cannot be worked out from their codes; function keys, letters and digits
// are handled in keyName.
constexpr NamedKey namedKeys[] = {
    {GLFW_KEY_SPACE, "Space"},
    {GLFW_KEY_TAB, "Tab"},
    {GLFW_KEY_ESCAPE, "Escape"},
    {GLFW_KEY_ENTER, "Enter"},
    {GLFW_KEY_BACKSPACE, "Backspace"},
    {GLFW_KEY_INSERT, "Insert"},
    {GLFW_KEY_DELETE, "Delete"},
    {GLFW_KEY_HOME, "Home"},
    {GLFW_KEY_END, "End"},
    {GLFW_KEY_PAGE_UP, "PageUp"},
    {GLFW_KEY_PAGE_DOWN, "PageDown"},
    {GLFW_KEY_UP, "Up"},
    {GLFW_KEY_DOWN, "Down"},
    {GLFW_KEY_LEFT, "Left"},
    {GLFW_KEY_RIGHT, "Right"},
};

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
} // namespace

std::string keyName(int glfwKey) {
    // GLFW numbers these keys in a row, so the distance from F1 gives the name: F5 is 4 further
    // on, and 4 + 1 = 5.
    if (glfwKey >= GLFW_KEY_F1 && glfwKey <= GLFW_KEY_F25)
        return "F" + std::to_string(glfwKey - GLFW_KEY_F1 + 1);
    if (glfwKey >= GLFW_KEY_A && glfwKey <= GLFW_KEY_Z)
        return std::string(1, static_cast<char>('A' + glfwKey - GLFW_KEY_A));
    if (glfwKey >= GLFW_KEY_0 && glfwKey <= GLFW_KEY_9)
        return std::string(1, static_cast<char>('0' + glfwKey - GLFW_KEY_0));
    for (const NamedKey& key : namedKeys)
        if (key.code == glfwKey) return key.name;
    return "";
}

int keyCode(const std::string& name) {
    const std::string wanted = lowered(name);
    // Space is GLFW's lowest key code. Codes without a name are skipped, so an empty name finds
    // nothing and gives -1.
    for (int code = GLFW_KEY_SPACE; code <= GLFW_KEY_LAST; ++code) {
        const std::string known = keyName(code);
        if (!known.empty() && lowered(known) == wanted) return code;
    }
    return -1;
}

bool isBindableKey(const std::string& name) {
    const int code = keyCode(name);
    // "pageup" has a code, but its name comes back as "PageUp", so it is not bindable in that
    // spelling.
    return code >= 0 && keyName(code) == name;
}

// Needs a current ImGui context. The letters are the ones text fields use for shortcuts, such as
// copy, paste and undo.
void mapImGuiKeysToHostCodes() {
    int* map = ImGui::GetIO().KeyMap;
    map[ImGuiKey_Tab] = GLFW_KEY_TAB;
    map[ImGuiKey_LeftArrow] = GLFW_KEY_LEFT;
    map[ImGuiKey_RightArrow] = GLFW_KEY_RIGHT;
    map[ImGuiKey_UpArrow] = GLFW_KEY_UP;
    map[ImGuiKey_DownArrow] = GLFW_KEY_DOWN;
    map[ImGuiKey_PageUp] = GLFW_KEY_PAGE_UP;
    map[ImGuiKey_PageDown] = GLFW_KEY_PAGE_DOWN;
    map[ImGuiKey_Home] = GLFW_KEY_HOME;
    map[ImGuiKey_End] = GLFW_KEY_END;
    map[ImGuiKey_Insert] = GLFW_KEY_INSERT;
    map[ImGuiKey_Delete] = GLFW_KEY_DELETE;
    map[ImGuiKey_Backspace] = GLFW_KEY_BACKSPACE;
    map[ImGuiKey_Space] = GLFW_KEY_SPACE;
    map[ImGuiKey_Enter] = GLFW_KEY_ENTER;
    map[ImGuiKey_Escape] = GLFW_KEY_ESCAPE;
    map[ImGuiKey_KeyPadEnter] = GLFW_KEY_KP_ENTER;
    map[ImGuiKey_A] = GLFW_KEY_A;
    map[ImGuiKey_C] = GLFW_KEY_C;
    map[ImGuiKey_V] = GLFW_KEY_V;
    map[ImGuiKey_X] = GLFW_KEY_X;
    map[ImGuiKey_Y] = GLFW_KEY_Y;
    map[ImGuiKey_Z] = GLFW_KEY_Z;
}
