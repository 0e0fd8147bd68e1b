/*
 * Reduces an item's float colour components and integer opacity to the bytes the canvas takes.
 */
#include "Drawlet/canvas/ItemColor.h"

#include "Drawlet/canvas/WrappingMath.h"

std::uint8_t colorByte(float component) {
    return static_cast<std::uint8_t>(truncateToInt32(component * 255.0f));
}

std::uint8_t opacityByte(std::int32_t opacity) {
    // Values outside 0..255 wrap: 256 becomes 0 and -1 becomes 255.
    return static_cast<std::uint8_t>(opacity);
}

void setItemColor(CanvasWrapper& canvas, const float (&color)[3], std::int32_t opacity) {
    canvas.SetColor(colorByte(color[0]), colorByte(color[1]), colorByte(color[2]), opacityByte(opacity));
}
