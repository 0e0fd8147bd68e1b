#include "Drawlet/canvas/SelectionDrag.h"

#include "Drawlet/canvas/WrappingMath.h"

bool mouseDown = false;
DragState stringDragState;
DragState boxDragState;
DragState fillBoxDragState;
DragState rectDragState;
DragState fillTriangleDragState;
DragState textureDragState;
DragState tileDragState;
DragState rotatedTileDragState;

bool HitArea::contains(POINT point) const {
    const double x = point.x;
    const double y = point.y;
    return !(x < left || x > right || y < top || y > bottom);
}

void sampleMouseButton() {
    if (GetKeyState(VK_LBUTTON) & 0x80) {
        mouseDown = true;
    } else if (!(GetKeyState(VK_LBUTTON) & 0x80)) {
        mouseDown = false;
    }
}

namespace {
// 1 when q lies on the positive side of the edge e -> f, 0 on the edge or the other side.
int side(Vector2 e, Vector2 f, POINT q) {
    const std::int32_t cross = wrappingSub(wrappingMul(wrappingSub(f.x, e.x), wrappingSub(q.y, e.y)),
                                           wrappingMul(wrappingSub(f.y, e.y), wrappingSub(q.x, e.x)));
    return cross > 0 ? 1 : 0;
}
} // namespace

bool insideTriangle(Vector2 p1, Vector2 p2, Vector2 p3, POINT q) {
    const int s = side(p1, p2, q);
    if (side(p1, p3, q) == s) return false;
    if (side(p2, p3, q) != s) return false;
    return true;
}

void applyPointer(DragState& drag, bool cursorInside, POINT frameCursor,
                  std::initializer_list<Vector2*> movedPoints) {
    if (!cursorInside) return;
    if (!mouseDown) {
        drag.dragging = false;
        return;
    }
    if (!drag.dragging) {
        // The press frame: start from here, so nothing moves yet.
        drag.dragging = true;
        drag.lastX = frameCursor.x;
        drag.lastY = frameCursor.y;
    }
    const std::int32_t dx = wrappingSub(frameCursor.x, drag.lastX);
    const std::int32_t dy = wrappingSub(frameCursor.y, drag.lastY);
    for (Vector2* point : movedPoints)
        *point = offsetPoint(*point, dx, dy);
    drag.lastX = frameCursor.x;
    drag.lastY = frameCursor.y;
}
