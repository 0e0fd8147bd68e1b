#pragma once
// The Windows user-input calls the plugin makes, answered from state that the host
// (or a test) sets once per frame.

// GetKeyState, GetCursorPos and their types: from the platform's own folder (posix/ or windows/).
#include "WindowsApi.h"

namespace platform {
void setMouseButtonDown(bool down);     // host side: the left button's state this frame
void setCursorPosition(LONG x, LONG y); // host side: the cursor in screen (= canvas) pixels
void resetInput();                      // button up, toggle clear, cursor at (0, 0)
} // namespace platform
