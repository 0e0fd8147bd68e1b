/*
 * Lets an item's grips take the pointer and pull its shape through the shared drag record.
 * answerHandles carries on a grip drag or starts one from a press that hits a grip, and its result
 * tells the caller whether a grip took the pointer. Each pull starts from the snapshot made at the
 * press and the whole travel since, not from the last frame's shape, so rounding does not build
 * up. beginPointerFrame must have run, since it decides what counts as a press.
 */
#include "Drawlet/handles/HandleGrab.h"

#include <cmath>
#include <imgui.h>

#include "Drawlet/canvas/ItemKinds.h"
#include "Drawlet/canvas/ItemRecords.h"
#include "Drawlet/canvas/WrappingMath.h"

namespace {
bool modifierHeld(bool ImGuiIO::*key) {
    return ImGui::GetCurrentContext() != nullptr && ImGui::GetIO().*key;
}

// A whole copy, the frame's derived values included (a text's measure), for pulls to start from.
std::shared_ptr<const CanvasItem> snapshotOf(const CanvasItem& item) {
    std::shared_ptr<const CanvasItem> snapshot;
    visitKind(item, [&](const auto& kind) {
        using Kind = std::remove_cv_t<std::remove_reference_t<decltype(kind)>>;
        // Made as the item's concrete kind; a copy as plain CanvasItem would lose the fields of
        // that kind.
        snapshot = std::make_shared<Kind>(kind);
    });
    return snapshot;
}

void grab(CanvasItem& item, const HandleSpot& spot, POINT frameCursor) {
    pointerDrag.item = &item;
    pointerDrag.travel = {0, 0};
    pointerDrag.applied = {0, 0};
    pointerDrag.byHandle = true;
    pointerDrag.handle = spot.role;
    pointerDrag.handleStart = spot.at;
    pointerDrag.grabbed = snapshotOf(item);
    pointerDrag.stepName = handleStepName(spot.role);
    pointerDrag.lastX = frameCursor.x;
    pointerDrag.lastY = frameCursor.y;
    // Counts as this frame's step, or endPointerFrame would drop the drag in the frame it began.
    pointerDrag.stepped = true;
}

// The axes a grip snaps along on the canvas: a box grip along the sides it moves while they lie
// along the canvas's axes, a point grip along both, the turning grip along none (it catches on angles).
void snapAxes(const CanvasItem& item, HandleRole role, bool& alongX, bool& alongY) {
    alongX = alongY = false;
    if (role == HandleRole::Turn) return;
    for (const HandleSpot& spot : itemHandles(item)) {
        if (spot.role != role) continue;
        // A zero direction marks a point grip, free on both axes. A direction of (1, 0) snaps
        // along x alone, and a slanted one such as (0.6, 0.8) along neither.
        const bool free = spot.toward.x == 0.0 && spot.toward.y == 0.0;
        alongX = free || std::fabs(spot.toward.x) == 1.0;
        alongY = free || std::fabs(spot.toward.y) == 1.0;
    }
}

void follow(CanvasItem& item, POINT frameCursor, DragPlacement* placement) {
    DragState& drag = pointerDrag;
    drag.travel = offsetPoint(drag.travel, wrappingSub(frameCursor.x, drag.lastX),
                              wrappingSub(frameCursor.y, drag.lastY));
    PlanePoint to{drag.handleStart.x + drag.travel.x, drag.handleStart.y + drag.travel.y};
    if (placement) {
        bool alongX = false, alongY = false;
        // Read from the item as grabbed, so the pull itself cannot change the snapping axes
        // midway.
        snapAxes(*drag.grabbed, drag.handle, alongX, alongY);
        to = placement->placeGrip(item, to, alongX, alongY);
    }
    // Must precede the pull, or the comparison after it would find no change. The earlier copy is
    // refilled when assignFields accepts the item; otherwise a fresh clone replaces it.
    if (!drag.beforePull || !assignFields(*drag.beforePull, item)) drag.beforePull = cloneItem(item);
    pullHandle(item, *drag.grabbed, drag.handle,
               {to, modifierHeld(&ImGuiIO::KeyShift), modifierHeld(&ImGuiIO::KeyAlt)});
    drag.moved = !sameFields(*drag.beforePull, item);
    drag.lastX = frameCursor.x;
    drag.lastY = frameCursor.y;
    drag.stepped = true;
}
} // namespace

const HandleSpot* handleAt(const HandleList& handles, POINT q, bool onBody) {
    const double reach = onBody ? handleReachOnBody : handleReach;
    // Walks backwards, so the later of two overlapping grips wins. The reach is measured on each
    // axis apart, which makes the target a square.
    for (const HandleSpot* spot = handles.end(); spot-- != handles.begin();)
        if (std::fabs(spot->at.x - q.x) <= reach && std::fabs(spot->at.y - q.y) <= reach) return spot;
    return nullptr;
}

bool answerHandles(CanvasItem& item, POINT frameCursor, POINT freshCursor, bool onBody,
                   DragPlacement* placement) {
    if (item.locked) return false;
    if (pointerDrag.item == &item && pointerDrag.byHandle && pointerDrag.grabbed) {
        follow(item, frameCursor, placement);
        return true;
    }
    // An item that already holds the drag took this press by its body, so its grips leave it
    // alone.
    if (!pressOnCanvas() || pointerDrag.item == &item) return false;
    const HandleList handles = itemHandles(item);
    const HandleSpot* spot = handleAt(handles, freshCursor, onBody);
    if (!spot) return false;
    // The hit is tested with the fresh cursor, but travel is counted from the frame cursor, the
    // one follow subtracts from next frame.
    grab(item, *spot, frameCursor);
    return true;
}
