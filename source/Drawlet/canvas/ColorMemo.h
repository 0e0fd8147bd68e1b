#pragma once
// An item's colour as the canvas takes it: three floats in 0..1 and an opacity in 0..255 become
// four bytes. Thousands of items set their colour every frame and it rarely changes, so each item
// keeps the bytes with what they were worked out from and works them out again only on a change.

#include <cstdint>
#include <cstring>

#include "Drawlet/canvas/WrappingMath.h"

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

struct ColorBytes {
    std::uint8_t r, g, b, a;
};

class ColorMemo {
  public:
    ColorBytes bytesOf(const float (&color)[3], std::int32_t opacity) {
        // Compared bit for bit: a NaN component still matches itself and converts the same way.
        std::uint64_t redGreen;
        std::uint32_t blue;
        std::memcpy(&redGreen, &color[0], sizeof redGreen);
        std::memcpy(&blue, &color[2], sizeof blue);
        const std::uint32_t alpha = static_cast<std::uint32_t>(opacity);
        if (((redGreen ^ redGreen_) | (blue ^ blue_) | (alpha ^ alpha_)) != 0) remember(color, opacity);
        return bytes_;
    }

  private:
    // Out of line, so that the frame's common case (no change) stays small enough to inline.
    void remember(const float (&color)[3], std::int32_t opacity);

    // What the bytes were worked out from, as bits; all zero bits (black, transparent) to start.
    std::uint64_t redGreen_ = 0;
    std::uint32_t blue_ = 0;
    std::uint32_t alpha_ = 0;
    ColorBytes bytes_{0, 0, 0, 0};
};
