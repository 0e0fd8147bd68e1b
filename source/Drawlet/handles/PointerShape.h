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

// The last search for the item under the pointer. With thousands of items the search waits until
// the pointer moves, the list changes (a nudge or an undo under a still pointer moves or replaces
// the items; an undo frees the one found before) or the canvas changes size. Kept by the plugin
// object, so a plugin made after an unload never meets a pointer into the items of the last one.
struct PointerSearch {
    bool done = false;
    POINT cursor{0, 0};
    std::uint64_t changes = 0;
    Vector2 canvasSize;
    const CanvasItem* found = nullptr;
};

struct PointerPlace {
    const std::vector<std::shared_ptr<CanvasItem>>*
        items;                  // the topmost visible item under the pointer counts
    std::uint64_t itemsChanges; // the list's change count (ItemChanges::count)
    const CanvasItem* selected; // outlined this frame, or null
    POINT cursor;
    Vector2 canvasSize;
    bool pressSelects; // a press on another item selects it (the editor is open)
    PointerSearch* search = nullptr; // the last search, kept between frames; null: search anew
};

ImGuiMouseCursor pointerShapeAt(const PointerPlace& place);
ImGuiMouseCursor resizeShapeToward(PlanePoint toward); // the arrows nearest that direction
// Asks Dear ImGui for the shape, when there is a context and no window lies under the pointer.
void showPointerShape(const PointerPlace& place);
