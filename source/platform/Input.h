#pragma once
// The Windows user-input calls the plugin makes, answered from state that the host
// (or a test) sets once per frame.

#include <cstdint>

using SHORT = std::int16_t; // GetKeyState's result type
using BOOL = int;           // Windows' integer truth value
using LONG = std::int32_t;  // POINT's coordinate type

constexpr int VK_LBUTTON = 0x01; // virtual key of the left mouse button

struct POINT {
    LONG x; // screen x in pixels
    LONG y; // screen y in pixels
};

SHORT GetKeyState(int virtualKey); // high bits set (0x8000 and 0x80) while held; bit 0 toggles per press
BOOL GetCursorPos(POINT* point);   // writes the cursor position; false only for a null point

namespace platform {
void setMouseButtonDown(bool down);     // host side: the left button's state this frame
void setCursorPosition(LONG x, LONG y); // host side: the cursor in screen (= canvas) pixels
void resetInput();                      // button up, toggle clear, cursor at (0, 0)
} // namespace platform
