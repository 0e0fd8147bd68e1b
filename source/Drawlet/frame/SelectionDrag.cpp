/*
 * Turns the sampled button and the frame cursor into steps of the one shared drag record.
 * beginPointerFrame has to run first, because it settles whether a press may start a drag and
 * clears the step marks. applyPointer then starts or advances the drag and marks it stepped, and
 * endPointerFrame lets go of a drag without that mark.
 */
#include "Drawlet/frame/SelectionDrag.h"

#include <imgui.h>

#include "Drawlet/canvas/CanvasItems.h"
#include "Drawlet/canvas/WrappingMath.h"

bool mouseDown = false;
DragState pointerDrag;

namespace {
bool pressStartsDrag = false; // the button went down this frame on the canvas, not on Dear ImGui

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
} // namespace

void beginPointerFrame() {
    const bool wasDown = mouseDown;
    sampleMouseButton();
    // Compared with the state before sampling, so a button already held over a window is no press
    // once the cursor reaches the canvas.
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
                  const MovablePoints& movedPoints, DragPlacement* placement) {
    if (item.locked) return;
    if (pointerDrag.item == &item) {
        DragState& drag = pointerDrag;
        drag.travel = offsetPoint(drag.travel, wrappingSub(frameCursor.x, drag.lastX),
                                  wrappingSub(frameCursor.y, drag.lastY));
        const Vector2 target = placement ? placement->place(item, drag.applied, drag.travel) : drag.travel;
        // Points move by what the target adds to the travel already applied: with 4 applied and a
        // target of 10 they move 6, even if the cursor has travelled 12.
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
        pointerDrag.stepName = "Move";
        // The record is reused between drags; with a grip's marks left in it, answerHandles would
        // carry this one on as a pull.
        pointerDrag.byHandle = false;
        pointerDrag.grabbed.reset();
    } else {
        return;
    }
    pointerDrag.lastX = frameCursor.x;
    pointerDrag.lastY = frameCursor.y;
    pointerDrag.stepped = true;
}
