#pragma once
// The pointer tells what a press on the canvas would do: resize arrows over a grip (along the
// direction it pulls), the move cross over the selected item a press would drag (and during any
// drag), a hand over another item a press would select, not-allowed over a locked item. The
// shape is asked of Dear ImGui, whose host shows it; over a window the window decides.

#include <cstdint>
#include <imgui.h>
#include <memory>
#include <vector>

#include "Drawlet/canvas/CanvasItems.h"
#include "Drawlet/canvas/ItemHandles.h"
#include "platform/Input.h"

struct PointerPlace {
    const std::vector<std::shared_ptr<CanvasItem>>*
        items;                  // the topmost visible item under the pointer counts
    std::uint64_t itemsChanges; // the list's change count (ItemChanges::count)
    const CanvasItem* selected; // outlined this frame, or null
    POINT cursor;
    Vector2 canvasSize;
    bool pressSelects; // a press on another item selects it (the editor is open)
};

ImGuiMouseCursor pointerShapeAt(const PointerPlace& place);
ImGuiMouseCursor resizeShapeToward(PlanePoint toward); // the arrows nearest that direction
// Asks Dear ImGui for the shape, when there is a context and no window lies under the pointer.
void showPointerShape(const PointerPlace& place);
