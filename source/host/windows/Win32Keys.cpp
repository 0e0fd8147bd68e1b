/*
 * Translates a Windows virtual-key code by trying three routes in turn: unchanged for letters and
 * digits, by offset for function keys, and through a small table for the named keys.
 */
#include "host/windows/Win32Keys.h"

#include <GLFW/glfw3.h>
#include <windows.h>

namespace {
struct KeyPair {
    unsigned virtualKey;
    int hostCode;
};

constexpr KeyPair namedKeys[] = {
    {VK_SPACE, GLFW_KEY_SPACE},   {VK_TAB, GLFW_KEY_TAB},        {VK_ESCAPE, GLFW_KEY_ESCAPE},
    {VK_RETURN, GLFW_KEY_ENTER},  {VK_BACK, GLFW_KEY_BACKSPACE}, {VK_INSERT, GLFW_KEY_INSERT},
    {VK_DELETE, GLFW_KEY_DELETE}, {VK_HOME, GLFW_KEY_HOME},      {VK_END, GLFW_KEY_END},
    {VK_PRIOR, GLFW_KEY_PAGE_UP}, {VK_NEXT, GLFW_KEY_PAGE_DOWN}, {VK_UP, GLFW_KEY_UP},
    {VK_DOWN, GLFW_KEY_DOWN},     {VK_LEFT, GLFW_KEY_LEFT},      {VK_RIGHT, GLFW_KEY_RIGHT},
};
} // namespace

int hostKeyCode(unsigned virtualKey) {
    // Letters and digits carry their ASCII codes in both.
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
        return static_cast<int>(virtualKey);
    // Both sets number F1 to F24 consecutively, so VK_F5, four past VK_F1, becomes GLFW_KEY_F1 +
    // 4, which is GLFW_KEY_F5.
    if (virtualKey >= VK_F1 && virtualKey <= VK_F24)
        return GLFW_KEY_F1 + static_cast<int>(virtualKey - VK_F1);
    for (const KeyPair& key : namedKeys)
        if (key.virtualKey == virtualKey) return key.hostCode;
    return -1;
}
