/*
 * Detects in-place edits of the selected item by comparing its record text before and after, and
 * groups the changed frames of a drag into one edit. beforeFrame must run ahead of the code that
 * may move the item, and afterFrame behind it.
 */
#include "Drawlet/layouts/SelectionWatch.h"

#include "Drawlet/Drawlet.h"
#include "Drawlet/canvas/SelectionDrag.h"
#include "Drawlet/layouts/LayoutFormat.h"

namespace {
std::shared_ptr<CanvasItem> selectedItem(const Drawlet& plugin) {
    if (plugin.selectedIndex < 0 ||
        static_cast<std::size_t>(plugin.selectedIndex) >= plugin.canvasItems.size())
        return nullptr;
    return plugin.canvasItems[static_cast<std::size_t>(plugin.selectedIndex)];
}
} // namespace

void SelectionWatch::remember(const Drawlet& plugin) {
    item_ = selectedItem(plugin);
    record_ = item_ ? itemRecordText(*item_) : std::string();
}

bool SelectionWatch::changedSince(const Drawlet& plugin) const {
    // Comparing the item first keeps a change of selection from passing for an edit.
    return item_ && item_ == selectedItem(plugin) && itemRecordText(*item_) != record_;
}

void CanvasDragReport::beforeFrame(const Drawlet& plugin) {
    watch_.remember(plugin);
}

void CanvasDragReport::afterFrame(Drawlet& plugin) {
    if (watch_.changedSince(plugin)) {
        if (!dragging_) plugin.itemChanges.beginEdit();
        dragging_ = true;
        plugin.itemChanges.changed("Move");
    }
    // Checked on unmoved frames too, since the button may be released without a last movement.
    if (dragging_ && !mouseDown) {
        dragging_ = false;
        plugin.itemChanges.endEdit();
    }
}
