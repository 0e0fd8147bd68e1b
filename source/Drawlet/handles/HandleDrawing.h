#pragma once
// The selected item's grips as the player sees them: small squares of a fixed size in pixels,
// dark rimmed so they show on any picture, drawn with the canvas's own calls over every item.

#include <cstdint>

#include "Drawlet/canvas/ItemHandles.h"
#include "pluginsdk/CanvasWrapper.h"

constexpr std::int32_t handleSide = 9; // pixels across a drawn grip, its rim included

void drawHandles(CanvasWrapper& canvas, const HandleList& handles);
