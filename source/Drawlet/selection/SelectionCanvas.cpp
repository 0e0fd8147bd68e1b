/*
 * Handles a selection of several items on the canvas: dragging them together, outlining them and
 * choosing them by press or rectangle. In a frame, beforeItems notes whether a rectangle is open
 * and names the followers, then afterItems hands them the primary's latest drag step and draws the
 * outlines. answerPress takes a press or returns false to leave it to others, and a press on empty
 * canvas opens a rectangle that trackRectangle draws while the button is down and resolves once it
 * is up. The drag state in pointerDrag is shared with the primary's own dragging, so setting its
 * item to null here keeps a press from dragging anything.
 */
#include "Drawlet/selection/SelectionCanvas.h"

#include <algorithm>
#include <imgui.h>

#include "Drawlet/Drawlet.h"
#include "Drawlet/canvas/ItemKinds.h"
#include "Drawlet/canvas/WrappingMath.h"
#include "Drawlet/editing/DragSnapping.h"
#include "Drawlet/editing/Editing.h"
#include "Drawlet/frame/SelectionDrag.h"
#include "Drawlet/groups/ItemGroups.h"
#include "Drawlet/selection/ItemSelection.h"
#include "platform/Input.h"

namespace {
// Modifiers come from the host's interface; without one there are none.
bool held(bool ImGuiIO::*key) {
    // The context is tested first because GetIO needs a current one.
    return ImGui::GetCurrentContext() != nullptr && ImGui::GetIO().*key;
}

// Dear ImGui tells a double-click apart by its own clock and distance, as it does in its windows.
bool doubleClicked() {
    return ImGui::GetCurrentContext() != nullptr && ImGui::GetIO().MouseDoubleClicked[ImGuiMouseButton_Left];
}

// A press that moved less than this is a click: on empty canvas it only clears the selection.
constexpr std::int32_t rectangleSlack = 2;

} // namespace

SelectionCanvas::SelectionCanvas(Drawlet& plugin) : plugin_(plugin) {}

void SelectionCanvas::beforeItems(DragSnapping& snapping) {
    // Copied at the frame's start, so the flag stays true through the frame in which
    // trackRectangle ends the rectangle.
    rectangleFrame_ = rectangle_;
    if (!plugin_.selection->several()) return snapping.moveTogether({});
    const std::vector<CanvasItem*> followers = plugin_.selection->followers();
    snapping.moveTogether({followers.begin(), followers.end()});
}

void SelectionCanvas::afterItems(CanvasWrapper& canvas, bool selectionVisible) {
    // True only while the primary itself is dragged by its body; a drag by a handle moves no
    // followers. The range tests come before the index is used.
    const bool primaryDragged =
        pointerDrag.item != nullptr && !pointerDrag.byHandle && plugin_.selectedIndex >= 0 &&
        static_cast<std::size_t>(plugin_.selectedIndex) < plugin_.canvasItems.size() &&
        pointerDrag.item == plugin_.canvasItems[std::size_t(plugin_.selectedIndex)].get();
    // The travel starts again from zero when no primary drag runs, when another item took over, or
    // when the drag has neither moved nor applied anything. The last case catches a new drag of
    // the same item.
    if (!primaryDragged || followed_ != pointerDrag.item ||
        (!pointerDrag.moved && pointerDrag.applied == Vector2{0, 0}))
        followedTravel_ = {0, 0};
    // Kept only to compare addresses with the next frame's dragged item; nothing is read through
    // it.
    followed_ = primaryDragged ? pointerDrag.item : nullptr;
    if (!plugin_.selection->several()) return;
    if (primaryDragged && pointerDrag.moved) {
        // The followers take only what was added since their last step: if the applied travel went
        // from 5 to 8, they move by 3.
        const std::int32_t dx = wrappingSub(pointerDrag.applied.x, followedTravel_.x);
        const std::int32_t dy = wrappingSub(pointerDrag.applied.y, followedTravel_.y);
        for (CanvasItem* item : plugin_.selection->followers())
            moveItem(*item, dx, dy);
        // Without this the next frame would add the whole travel again.
        followedTravel_ = pointerDrag.applied;
    }
    // Tested after the drag step, so the followers keep up even while no outlines are shown.
    if (!selectionVisible) return;
    canvas.SetColor(0, 255, 0, 255);
    const Vector2 size = plugin_.canvasSize.seen();
    for (std::int32_t index : plugin_.selection->indexes()) {
        const CanvasItem& item = *plugin_.canvasItems[static_cast<std::size_t>(index)];
        if (index == plugin_.selectedIndex || item.hidden || !itemOutlined(item)) continue;
        const std::optional<HitArea> area = itemArea(item, size);
        if (!area) continue;
        // The outline lies one unit outside the area on each side: an area from 10 to 20 gives
        // corners at 9 and 21. The box size comes from the two rounded corners, so its far edge
        // ends on the rounded one.
        const Vector2 corner = nearestPixel({area->left - 1.0, area->top - 1.0});
        const Vector2 opposite = nearestPixel({area->right + 1.0, area->bottom + 1.0});
        canvas.SetPosition(corner);
        canvas.DrawBox({wrappingSub(opposite.x, corner.x), wrappingSub(opposite.y, corner.y)});
    }
}

bool SelectionCanvas::answerPress(POINT cursor) {
    // A negative hit means that no item lies under the cursor.
    const std::int32_t hit = topmostItemAt(plugin_, cursor);
    if (held(&ImGuiIO::KeyCtrl)) {
        pointerDrag.item = nullptr; // a Ctrl+click chooses; it never drags
        if (hit >= 0) {
            toggleWithGroup(plugin_, hit);
        } else {
            // rectangleFrame_ is set along with it so that the frame of the press counts too, not
            // just those after the next beforeItems.
            rectangle_ = rectangleFrame_ = true;
            adding_ = true;
            corner_ = cursor;
        }
        return true;
    }
    // The second press of a double-click reaches the grouped item under it alone, and drags it alone.
    if (doubleClicked() && selectInsideGroup(plugin_, hit)) {
        // A drag already begun on the item hit goes on; one begun on another item is dropped. The
        // hit is used as an index here, so selectInsideGroup has to answer false for a negative
        // one.
        if (pointerDrag.item != plugin_.canvasItems[static_cast<std::size_t>(hit)].get())
            pointerDrag.item = nullptr;
        return true;
    }
    // A drag has already picked its item, so the press is left to the single selection.
    if (pointerDrag.item != nullptr) return false;
    if (hit < 0) {
        plugin_.selectedIndex = -1;
        rectangle_ = rectangleFrame_ = true;
        adding_ = false;
        corner_ = cursor;
        return true;
    }
    // Only a press on a member of a selection of two or more is taken here; otherwise the single
    // selection's click decides.
    const std::vector<std::int32_t> selected = plugin_.selection->indexes();
    if (selected.size() < 2 || std::find(selected.begin(), selected.end(), hit) == selected.end())
        return false;
    plugin_.selection->set(selected, hit); // grabbed by another of its items: that one leads
    const CanvasItem& grabbed = *plugin_.canvasItems[static_cast<std::size_t>(hit)];
    // A locked item still becomes the primary and the press is still used up, but no drag starts.
    if (!grabbed.locked) startBodyDrag(grabbed, cursor);
    return true;
}

void SelectionCanvas::trackRectangle(CanvasWrapper& canvas) {
    if (!rectangle_) return;
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    // Smaller and larger coordinates are sorted out, so the rectangle may be drawn in any
    // direction from its corner.
    const HitArea area{double(std::min(corner_.x, cursor.x)), double(std::min(corner_.y, cursor.y)),
                       double(std::max(corner_.x, cursor.x)), double(std::max(corner_.y, cursor.y))};
    // Until the pointer moved away, the press is a click and shows nothing.
    const bool click = area.right - area.left < rectangleSlack && area.bottom - area.top < rectangleSlack;
    if (mouseDown) {
        if (click) return;
        canvas.SetColor(120, 170, 255, 255);
        canvas.SetPosition(
            {corner_.x < cursor.x ? corner_.x : cursor.x, corner_.y < cursor.y ? corner_.y : cursor.y});
        canvas.DrawBox({std::int32_t(area.right - area.left), std::int32_t(area.bottom - area.top)});
        return;
    }
    // Cleared before the click test, so a mere click ends the rectangle as well.
    rectangle_ = false;
    if (click) return;
    // Alt is read at release, while Ctrl was remembered in adding_ at the press. Groups are
    // widened only when selectIn returns true.
    if (plugin_.selection->selectIn(area, held(&ImGuiIO::KeyAlt), adding_)) widenToGroups(plugin_);
}
