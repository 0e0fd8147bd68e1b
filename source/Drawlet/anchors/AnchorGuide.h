#pragma once
// The mark of an item's anchor point and the line from it to the item's matching point, as the
// editor draws them for the selected item (on the canvas, or in a preview's frame).

#include "Drawlet/canvas/Shapes.h"
#include "pluginsdk/CanvasWrapper.h"

// The mark is kept inside the area (the screen it belongs to), where at a corner or an edge
// half of it would lie outside.
void drawAnchorGuide(CanvasWrapper& canvas, Vector2 anchorAt, PlanePoint itemPoint, Vector2 areaPosition,
                     Vector2 areaSize);
