#include "platform/Input.h"

namespace {
bool buttonDown = false;
bool buttonToggled = false;
POINT cursor{0, 0};
} // namespace

SHORT GetKeyState(int virtualKey) {
    if (virtualKey != VK_LBUTTON) return 0;
    // Windows reports a held key as a negative SHORT (0xFF80 or 0xFF81), so callers that
    // test 0x8000 and callers that test 0x80 both see it.
    const auto held = static_cast<std::uint16_t>(buttonDown ? 0xFF80 : 0);
    return static_cast<SHORT>(held | (buttonToggled ? 1 : 0));
}

BOOL GetCursorPos(POINT* point) {
    if (point == nullptr) return 0;
    *point = cursor;
    return 1;
}

namespace platform {
void setMouseButtonDown(bool down) {
    if (down && !buttonDown) buttonToggled = !buttonToggled;
    buttonDown = down;
}

void setCursorPosition(LONG x, LONG y) {
    cursor = {x, y};
}

void resetInput() {
    buttonDown = false;
    buttonToggled = false;
    cursor = {0, 0};
}
} // namespace platform
