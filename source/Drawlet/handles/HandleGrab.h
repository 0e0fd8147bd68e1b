#pragma once
// The selected item's grips on the canvas answer the pointer before its body does: a press on a
// grip takes it, and until the button is let go the grip follows the pointer, snapping as a drag
// does (Alt frees it, Shift keeps a box's proportions), and reshapes the item as its kind says.
// A grab rides the frame's one drag record, so a release, an item that goes away and the undo
// step (named after the grip) work as they do for a drag.

#include <cstdint>

#include "Drawlet/canvas/ItemHandles.h"
#include "Drawlet/frame/SelectionDrag.h"
#include "platform/Input.h"

constexpr std::int32_t handleReach = 6; // a press this many pixels or fewer from a grip's centre takes it
// On the item's body only the drawn square counts, so a small item can still be dragged by its middle.
constexpr std::int32_t handleReachOnBody = 4;

// The grip a press at q would take: the last in the list within reach (the pivot before the
// corner it may cover); null when none is.
const HandleSpot* handleAt(const HandleList& handles, POINT q, bool onBody = false);

// True while a grip of this item is held: this frame's press took one, or one follows the pointer.
// A locked item offers no grips.
bool answerHandles(CanvasItem& item, POINT frameCursor, POINT freshCursor, bool onBody,
                   DragPlacement* placement);
