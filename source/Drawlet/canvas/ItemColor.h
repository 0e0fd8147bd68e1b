#pragma once
// How an item's colour fields reach the canvas: three floats in 0..1 and an opacity in 0..255
// become the four bytes of SetColor.

#include <cstdint>

#include "pluginsdk/CanvasWrapper.h"

std::uint8_t colorByte(float component);        // component x 255, truncated toward zero, low byte
std::uint8_t opacityByte(std::int32_t opacity); // the low byte
void setItemColor(CanvasWrapper& canvas, const float (&color)[3],
                  std::int32_t opacity); // SetColor(r, g, b, a)
