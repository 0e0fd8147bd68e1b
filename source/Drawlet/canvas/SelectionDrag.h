#pragma once
// Mouse state of the overlay frame: the sampled left button and one drag record per draggable
// kind. They live as long as the library, across frames and selection changes; lines are
// never dragged and have no record.

#include <cstdint>
#include <initializer_list>

#include "platform/Input.h"
#include "pluginsdk/ValueTypes.h"

struct DragState {
    bool dragging = false;  // a drag of an item of this kind is under way
    std::int32_t lastX = 0; // cursor at that drag's last step
    std::int32_t lastY = 0;
};

extern bool mouseDown; // left button held, sampled at the start of every frame
extern DragState stringDragState;
extern DragState boxDragState;
extern DragState fillBoxDragState;
extern DragState rectDragState;
extern DragState fillTriangleDragState;
extern DragState textureDragState;
extern DragState tileDragState;
extern DragState rotatedTileDragState;

// An axis-aligned hit area; every edge belongs to it.
struct HitArea {
    double left, top, right, bottom;
    bool contains(POINT point) const;
};

void sampleMouseButton(); // sets mouseDown from GetKeyState(VK_LBUTTON)
bool insideTriangle(Vector2 p1, Vector2 p2, Vector2 p3, POINT q); // side tests in wrapping 32-bit integers

// The selected item's answer to the cursor: over it with the button down, the drag moves
// every point by the cursor's travel since the last step (nothing on the first one); over it
// with the button up, the drag ends; away from it, nothing changes.
void applyPointer(DragState& drag, bool cursorInside, POINT frameCursor,
                  std::initializer_list<Vector2*> movedPoints);
