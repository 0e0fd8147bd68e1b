/*
 * Stores a colour's bits together with its converted bytes, so bytesOf can reuse them until the
 * bits differ.
 */
#include "Drawlet/canvas/ColorMemo.h"

void ColorMemo::remember(const float (&color)[3], std::int32_t opacity) {
    std::memcpy(&redGreen_, &color[0], sizeof redGreen_);
    std::memcpy(&blue_, &color[2], sizeof blue_);
    alpha_ = static_cast<std::uint32_t>(opacity);
    bytes_ = {colorByte(color[0]), colorByte(color[1]), colorByte(color[2]), opacityByte(opacity)};
}
