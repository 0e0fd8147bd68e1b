#pragma once
// How an item's colour fields reach the canvas: three floats in 0..1 and an opacity in 0..255
// become the four bytes of SetColor. Every coloured item converts its colour every frame, so
// these stay inline.

#include <cstdint>

#include "Drawlet/canvas/WrappingMath.h"
#include "pluginsdk/CanvasWrapper.h"

// component x 255, truncated toward zero, low byte
inline std::uint8_t colorByte(float component) {
    const float scaled = component * 255.0f;
    // Within a byte's range the plain conversion truncates the same way as the checked one.
    if (scaled >= 0.0f && scaled < 256.0f) return static_cast<std::uint8_t>(static_cast<int>(scaled));
    return static_cast<std::uint8_t>(truncateToInt32(scaled));
}

inline std::uint8_t opacityByte(std::int32_t opacity) { // the low byte
    return static_cast<std::uint8_t>(opacity);
}

inline void setItemColor(CanvasWrapper& canvas, const float (&color)[3], std::int32_t opacity) {
    canvas.SetColor(colorByte(color[0]), colorByte(color[1]), colorByte(color[2]), opacityByte(opacity));
}
