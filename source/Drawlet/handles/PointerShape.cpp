/*
 * The choice runs in the order a press is answered: a drag under way decides alone, then come the
 * selected item's grips, its body, and last the topmost item under the pointer. The first match
 * gives a Dear ImGui cursor value, which showPointerShape passes on. The one thing kept between
 * calls is the caller's PointerSearch; pointerDrag is read here but not changed.
 */
#include "Drawlet/handles/PointerShape.h"

#include <cmath>

#include "Drawlet/canvas/ItemKinds.h"
#include "Drawlet/frame/SelectionDrag.h"
#include "Drawlet/handles/HandleGrab.h"

namespace {
ImGuiMouseCursor gripShape(const HandleSpot& spot) {
    if (spot.role == HandleRole::Turn) return ImGuiMouseCursor_Hand;
    return resizeShapeToward(spot.toward);
}

ImGuiMouseCursor heldGripShape(const CanvasItem& item, HandleRole role) {
    // The grips are asked for again from the item as it now stands, so the arrows follow the held
    // grip's present direction.
    for (const HandleSpot& spot : itemHandles(item))
        if (spot.role == role) return gripShape(spot);
    return ImGuiMouseCursor_ResizeAll;
}

// The topmost visible item under the pointer, searched again only when something it depends on changed.
const CanvasItem* itemUnder(const PointerPlace& place) {
    PointerSearch fresh;
    PointerSearch& search = place.search != nullptr ? *place.search : fresh;
    if (search.done && place.cursor.x == search.cursor.x && place.cursor.y == search.cursor.y &&
        place.itemsChanges == search.changes && place.canvasSize == search.canvasSize)
        return search.found;
    // The record is marked done with a null result before the search, so a spot with no item is
    // remembered too.
    search = PointerSearch{true, place.cursor, place.itemsChanges, place.canvasSize, nullptr};
    const std::int32_t found =
        topmostHit(*place.items, place.cursor, place.canvasSize, [](const CanvasItem&) { return false; });
    if (found >= 0) search.found = (*place.items)[static_cast<std::size_t>(found)].get();
    return search.found;
}
} // namespace

ImGuiMouseCursor resizeShapeToward(PlanePoint toward) {
    if (toward.x == 0.0 && toward.y == 0.0) return ImGuiMouseCursor_ResizeAll;
    constexpr double degreesPerRadian = 57.29577951308232;
    double angle = std::atan2(toward.y, toward.x) * degreesPerRadian; // clockwise on the canvas, y down
    // Opposite directions share an arrow, so the angle is folded into 0 to 180: (-1, -1) gives
    // -135, then 225, then 45, which is NWSE. Without the added 360, fmod would keep the minus
    // sign.
    angle = std::fmod(angle + 360.0, 180.0);
    if (angle < 22.5 || angle >= 157.5) return ImGuiMouseCursor_ResizeEW;
    if (angle < 67.5) return ImGuiMouseCursor_ResizeNWSE;
    if (angle < 112.5) return ImGuiMouseCursor_ResizeNS;
    return ImGuiMouseCursor_ResizeNESW;
}

ImGuiMouseCursor pointerShapeAt(const PointerPlace& place) {
    if (pointerDrag.item != nullptr)
        return pointerDrag.byHandle ? heldGripShape(*pointerDrag.item, pointerDrag.handle)
                                    : ImGuiMouseCursor_ResizeAll;
    // The selected item answers a press anywhere it shows, even under another item.
    if (const CanvasItem* selected = place.selected) {
        if (!selected->locked) {
            const HandleList handles = itemHandles(*selected); // the spot found points into it
            if (const HandleSpot* spot = handleAt(handles, place.cursor)) return gripShape(*spot);
        }
        if (itemHits(*selected, place.cursor, place.canvasSize)) {
            if (selected->locked) return ImGuiMouseCursor_NotAllowed;
            // An unlocked item that is hit but not outlined goes on to the search below, like one
            // that is not hit.
            if (itemOutlined(*selected)) return ImGuiMouseCursor_ResizeAll;
        }
    }
    const CanvasItem* under = itemUnder(place);
    if (!under) return ImGuiMouseCursor_Arrow;
    if (under->locked) return ImGuiMouseCursor_NotAllowed;
    return place.pressSelects && under != place.selected ? ImGuiMouseCursor_Hand : ImGuiMouseCursor_Arrow;
}

void showPointerShape(const PointerPlace& place) {
    if (ImGui::GetCurrentContext() == nullptr) return;
    if (pointerDrag.item == nullptr && ImGui::GetIO().WantCaptureMouse) return;
    const ImGuiMouseCursor shape = pointerShapeAt(place);
    // Dear ImGui starts each frame with the arrow; asking for it here could undo a shape set
    // earlier in the frame.
    if (shape != ImGuiMouseCursor_Arrow) ImGui::SetMouseCursor(shape);
}
