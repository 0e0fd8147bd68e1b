#include "platform/Input.h"

// The plugin reads the real GetKeyState and GetCursorPos. A scripted host run or a test feeds
// them through the thread's key state table and the real cursor, which is what they read.
namespace platform {
void setMouseButtonDown(bool down) {
    BYTE keys[256];
    if (!GetKeyboardState(keys)) return;
    const bool wasDown = (keys[VK_LBUTTON] & 0x80) != 0;
    BYTE toggle = keys[VK_LBUTTON] & 1;
    if (down && !wasDown) toggle ^= 1;
    keys[VK_LBUTTON] = static_cast<BYTE>((down ? 0x80 : 0) | toggle);
    SetKeyboardState(keys);
}

void setCursorPosition(LONG x, LONG y) {
    SetCursorPos(x, y);
}

void resetInput() {
    BYTE keys[256];
    if (GetKeyboardState(keys)) {
        keys[VK_LBUTTON] = 0;
        SetKeyboardState(keys);
    }
    SetCursorPos(0, 0);
}
} // namespace platform
