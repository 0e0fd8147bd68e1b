#pragma once
// How an item's colour fields reach the canvas: every coloured item sets its colour every frame,
// through the bytes it keeps (ColorMemo), so this stays inline.

#include <cstdint>

#include "Drawlet/canvas/ColorMemo.h"
#include "pluginsdk/CanvasWrapper.h"

inline void setItemColor(CanvasWrapper& canvas, ColorMemo& memo, const float (&color)[3],
                         std::int32_t opacity) {
    const ColorBytes bytes = memo.bytesOf(color, opacity);
    canvas.SetColor(bytes.r, bytes.g, bytes.b, bytes.a);
}
