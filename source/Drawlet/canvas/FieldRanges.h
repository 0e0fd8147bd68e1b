#pragma once
// Keeps an item's numbers inside the ranges its field description gives them. Edits that
// compute a field (a pulled handle, a typed value) pass through here, so no edit leaves a value
// the editor could not have set and a layout file would refuse.

#include "Drawlet/canvas/CanvasItems.h"

void keepInFieldRanges(CanvasItem& item); // every integer, float, point and rotator field
