#pragma once
// Mouse state of the overlay frame: the sampled left button and the one drag under way. They
// live as long as the library, across frames and selection changes. Only the selected item
// answers the pointer, so one drag record serves every kind.

#include <cstdint>
#include <memory>

#include "Drawlet/canvas/ItemHandles.h"
#include "Drawlet/canvas/Shapes.h"
#include "platform/Input.h"
#include "pluginsdk/ValueTypes.h"

struct CanvasItem;

struct DragState {
    const CanvasItem* item = nullptr; // the item that follows the pointer; none between drags
    std::int32_t lastX = 0;           // frame cursor at that drag's last step
    std::int32_t lastY = 0;
    bool stepped = false;          // the item took its step this frame
    bool moved = false;            // and that step changed its points
    Vector2 travel;                // the cursor's travel since the press
    Vector2 applied;               // the item's travel since the press (the cursor's, unless placed)
    const char* stepName = "Move"; // what the undo history calls this drag
    // A grab by one of the item's grips rather than by its body (handles/).
    bool byHandle = false;
    HandleRole handle = HandleRole::TopLeft;
    PlanePoint handleStart{0.0, 0.0};          // the grip's centre at the press
    std::shared_ptr<const CanvasItem> grabbed; // the item as it stood at the press
    std::shared_ptr<CanvasItem> beforePull;    // its fields before this frame's pull, to tell a change
};

// Decides where a dragged item lands (snapping): given the item as it stands, the travel it has
// taken since the press and the cursor's travel, the travel it takes this frame.
class DragPlacement {
  public:
    virtual ~DragPlacement() = default;
    virtual Vector2 place(const CanvasItem& item, Vector2 applied, Vector2 travel) = 0;
    // Where a grip of the item pulled to `to` lands, snapped on the axes it moves along.
    virtual PlanePoint placeGrip(const CanvasItem& item, PlanePoint to, bool alongX, bool alongY) = 0;
};

extern bool mouseDown; // left button held, sampled at the start of every frame
extern DragState pointerDrag;

// Brackets one overlay frame. The start samples the button: a release ends the drag, and a
// press that Dear ImGui takes (a slider over the item) may not start one. The end drops a drag
// whose item took no step (hidden, deselected, unloaded or removed), so it never resumes with a
// jump.
void beginPointerFrame();
void endPointerFrame();
bool pressOnCanvas(); // the button went down this frame, and not on a window

// The selected item's answer to the cursor. A press over it starts its drag without moving it;
// from then on every point follows the cursor's travel each frame until the button is released,
// wherever the cursor goes. A locked item answers nothing. A placement, when given, decides
// where each step lands.
void applyPointer(const CanvasItem& item, bool cursorInside, POINT frameCursor,
                  const MovablePoints& movedPoints, DragPlacement* placement);
// The press frame of a drag of the item by its body, begun by whoever took the press.
void startBodyDrag(const CanvasItem& item, POINT frameCursor);
