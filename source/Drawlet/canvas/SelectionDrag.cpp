#include "Drawlet/canvas/SelectionDrag.h"

#include <imgui.h>

#include "Drawlet/canvas/CanvasItems.h"
#include "Drawlet/canvas/WrappingMath.h"

bool mouseDown = false;
DragState pointerDrag;

namespace {
bool pressStartsDrag = false; // the button went down this frame on the canvas, not on Dear ImGui
DragPlacement* framePlacement = nullptr;

// Without a context handed over there is no interface that could want the press.
bool interfaceWantsMouse() {
    return ImGui::GetCurrentContext() != nullptr && ImGui::GetIO().WantCaptureMouse;
}

void sampleMouseButton() {
    if (GetKeyState(VK_LBUTTON) & 0x80) {
        mouseDown = true;
    } else if (!(GetKeyState(VK_LBUTTON) & 0x80)) {
        mouseDown = false;
    }
}

// 1 when q lies on the positive side of the edge e -> f, 0 on the edge or the other side.
int side(Vector2 e, Vector2 f, POINT q) {
    const std::int32_t cross = wrappingSub(wrappingMul(wrappingSub(f.x, e.x), wrappingSub(q.y, e.y)),
                                           wrappingMul(wrappingSub(f.y, e.y), wrappingSub(q.x, e.x)));
    return cross > 0 ? 1 : 0;
}
} // namespace

bool HitArea::contains(POINT point) const {
    const double x = point.x;
    const double y = point.y;
    return !(x < left || x > right || y < top || y > bottom);
}

bool insideTriangle(Vector2 p1, Vector2 p2, Vector2 p3, POINT q) {
    const int s = side(p1, p2, q);
    if (side(p1, p3, q) == s) return false;
    if (side(p2, p3, q) != s) return false;
    return true;
}

void beginPointerFrame(DragPlacement* placement) {
    framePlacement = placement;
    const bool wasDown = mouseDown;
    sampleMouseButton();
    pressStartsDrag = mouseDown && !wasDown && !interfaceWantsMouse();
    if (!mouseDown) pointerDrag.item = nullptr;
    pointerDrag.stepped = false;
    pointerDrag.moved = false;
}

bool pressOnCanvas() {
    return pressStartsDrag;
}

void endPointerFrame() {
    if (!pointerDrag.stepped) pointerDrag.item = nullptr;
}

void applyPointer(const CanvasItem& item, bool cursorInside, POINT frameCursor,
                  std::initializer_list<Vector2*> movedPoints) {
    if (item.locked) return;
    if (pointerDrag.item == &item) {
        DragState& drag = pointerDrag;
        drag.travel = offsetPoint(drag.travel, wrappingSub(frameCursor.x, drag.lastX),
                                  wrappingSub(frameCursor.y, drag.lastY));
        const Vector2 target =
            framePlacement ? framePlacement->place(item, drag.applied, drag.travel) : drag.travel;
        const std::int32_t dx = wrappingSub(target.x, drag.applied.x);
        const std::int32_t dy = wrappingSub(target.y, drag.applied.y);
        for (Vector2* point : movedPoints)
            *point = offsetPoint(*point, dx, dy);
        drag.applied = target;
        drag.moved = dx != 0 || dy != 0;
    } else if (pressStartsDrag && cursorInside) {
        pointerDrag.item = &item; // the press frame: start from here, so nothing moves yet
        pointerDrag.travel = {0, 0};
        pointerDrag.applied = {0, 0};
    } else {
        return;
    }
    pointerDrag.lastX = frameCursor.x;
    pointerDrag.lastY = frameCursor.y;
    pointerDrag.stepped = true;
}
