#include "Drawlet/canvas/CanvasSize.h"

namespace {
Vector2 lastSize{1920, 1080};
} // namespace

Vector2 seenCanvasSize() {
    return lastSize;
}

void noteCanvasSize(Vector2 size) {
    if (size.x > 0 && size.y > 0) lastSize = size;
}
