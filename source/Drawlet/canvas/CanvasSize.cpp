/*
 * Keeps the last size with area; others leave it unchanged.
 */
#include "Drawlet/canvas/CanvasSize.h"

void CanvasSize::note(Vector2 size) {
    if (size.x > 0 && size.y > 0) size_ = size;
}
