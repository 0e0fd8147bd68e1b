/*
 * Turns in-place field changes into begin, changed and end calls on the plugin's item changes, so
 * that a continuous edit arrives as one. Panel edits are found by comparing the selected item with
 * a copy taken before the panel ran; canvas drags are read from the shared pointerDrag record.
 * Each reporter keeps its own flag for an open edit, so begin and end stay paired across frames.
 */
#include "Drawlet/editing/SelectionWatch.h"

#include <imgui.h>

#include "Drawlet/Drawlet.h"
#include "Drawlet/anchors/Anchoring.h"
#include "Drawlet/canvas/ItemRecords.h"
#include "Drawlet/frame/SelectionDrag.h"
#include "Drawlet/selection/ItemSelection.h"
#include "Drawlet/selection/SeveralEdits.h"

namespace {
std::shared_ptr<CanvasItem> selectedItem(const Drawlet& plugin) {
    if (plugin.selectedIndex < 0 ||
        static_cast<std::size_t>(plugin.selectedIndex) >= plugin.canvasItems.size())
        return nullptr;
    return plugin.canvasItems[static_cast<std::size_t>(plugin.selectedIndex)];
}

// The dragged items land: the anchors they take belong to the drag's step.
void dropItems(Drawlet& plugin) {
    std::vector<CanvasItem*> dropped = plugin.selection->followers();
    if (const std::shared_ptr<CanvasItem> primary = selectedItem(plugin)) dropped.push_back(primary.get());
    std::vector<ScreenAnchor> before;
    for (const CanvasItem* item : dropped)
        before.push_back(item->screenAnchor);
    // Anchors may change in this call, hence the copies taken before it. One report covers all the
    // dropped items, so the loop stops at the first difference.
    plugin.anchoring->dropped(dropped);
    for (std::size_t i = 0; i < dropped.size(); ++i)
        if (dropped[i]->screenAnchor != before[i]) return plugin.itemChanges.changed(pointerDrag.stepName);
}
} // namespace

void SelectionWatch::remember(const Drawlet& plugin) {
    // Sharing ownership keeps the item alive, so its address cannot pass to a new item and fool
    // the comparison in changedSince. With nothing selected this becomes null and no change is
    // seen.
    item_ = selectedItem(plugin);
    if (!item_) return;
    // Every UI frame passes here: the copy is refilled in place rather than made anew.
    if (!fields_ || !assignFields(*fields_, *item_)) fields_ = cloneItem(*item_);
}

bool SelectionWatch::changedSince(const Drawlet& plugin) const {
    return item_ && fields_ && item_ == selectedItem(plugin) && !sameFields(*fields_, *item_);
}

void CanvasDragReport::afterFrame(Drawlet& plugin) {
    if (pointerDrag.moved) {
        if (!dragging_) plugin.itemChanges.beginEdit();
        dragging_ = true;
        byBody_ = !pointerDrag.byHandle;
        plugin.itemChanges.changed(pointerDrag.stepName);
    }
    // A press that never moved anything leaves dragging_ false and reports no edit. The drop comes
    // before endEdit so that new anchors still fall inside the open edit.
    if (dragging_ && pointerDrag.item == nullptr) {
        dragging_ = false;
        if (byBody_) dropItems(plugin);
        plugin.itemChanges.endEdit();
    }
}

void PanelEditReport::beforePanel(const Drawlet& plugin) {
    watch_.remember(plugin);
}

void PanelEditReport::afterPanel(Drawlet& plugin, bool panelShown) {
    if (panelShown && watch_.changedSince(plugin)) {
        if (!open_) plugin.itemChanges.beginEdit();
        open_ = true;
        spreadEdit(plugin, *watch_.remembered()); // with several selected, the edit reaches them all
        plugin.itemChanges.changed(name_ ? name_ : "Edit");
    }
    // Cleared after the report above has used it, so a name does not carry over to the next
    // widget's edit.
    if (!ImGui::IsAnyItemActive()) name_ = nullptr;
    // Runs even when the panel is not shown, so an open edit still closes. A click that changes a
    // value and lets go within one frame opens and closes its edit in this one call.
    if (open_ && !ImGui::IsAnyItemActive()) {
        open_ = false;
        plugin.itemChanges.endEdit();
    }
}
