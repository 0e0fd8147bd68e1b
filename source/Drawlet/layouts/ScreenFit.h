#pragma once
// Fits items made on one canvas size to another: positions and sizes follow the width and
// height ratios, drawing scales the smaller ratio (the field description says which is which).

#include <memory>
#include <vector>

#include "Drawlet/canvas/CanvasItems.h"

// Every length of the item on the screen (positions, points, sizes, drawing scales) times the
// ratios, about the canvas's origin.
void scaleItemLengths(CanvasItem& item, double xRatio, double yRatio);
void fitItemsToScreen(std::vector<std::shared_ptr<CanvasItem>>& items, Vector2 madeOn, Vector2 shownOn);
