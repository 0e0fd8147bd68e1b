#pragma once
// Where an item shows on the canvas, for snapping to it and picking it with a click, and moving
// it by a step as a drag moves it.

#include <cstdint>
#include <optional>

#include "Drawlet/canvas/CanvasItems.h"
#include "Drawlet/canvas/SelectionDrag.h"

// The box around what the item draws; none for an item that draws nothing (an image not loaded).
std::optional<HitArea> visibleArea(const CanvasItem& item);
// The point lies on what the item draws: a triangle's inside, near a line, else its box.
bool showsAt(const CanvasItem& item, POINT point);
// Every point of the item moved by (dx, dy): a line's and a triangle's all, the others' position.
void moveItem(CanvasItem& item, std::int32_t dx, std::int32_t dy);
