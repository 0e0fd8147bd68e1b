#pragma once
// The size of the canvas the overlay was last drawn on. Bounds searches and the editor's
// position and size sliders span it; until the first frame it is the 1920 x 1080 screen.

#include "pluginsdk/ValueTypes.h"

Vector2 seenCanvasSize();
void noteCanvasSize(Vector2 size); // a size without area (no canvas behind the handle) is ignored
