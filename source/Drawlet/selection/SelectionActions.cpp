#include "Drawlet/selection/SelectionActions.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "Drawlet/Drawlet.h"
#include "Drawlet/canvas/ItemChanges.h"
#include "Drawlet/editing/Editing.h"
#include "Drawlet/groups/ItemGroups.h"
#include "Drawlet/selection/ItemSelection.h"

namespace {
// The selected items by object, so they can be found again after their layers changed.
struct Chosen {
    std::vector<std::shared_ptr<CanvasItem>> items;
    std::shared_ptr<CanvasItem> primary;
};

Chosen chosenOf(Drawlet& plugin) {
    Chosen chosen;
    for (std::int32_t index : plugin.selection->indexes())
        chosen.items.push_back(plugin.canvasItems[static_cast<std::size_t>(index)]);
    if (!chosen.items.empty())
        chosen.primary = plugin.canvasItems[static_cast<std::size_t>(plugin.selectedIndex)];
    return chosen;
}

void reselect(Drawlet& plugin, const Chosen& chosen) {
    std::vector<std::int32_t> indexes;
    for (const auto& item : chosen.items)
        indexes.push_back(item->layer);
    // Quietly: the same items stay selected, so no selection line is due.
    plugin.selectedIndex = chosen.primary ? chosen.primary->layer : -1;
    plugin.selection->set(indexes, plugin.selectedIndex);
}
} // namespace

void removeSelection(Drawlet& plugin) {
    const std::vector<std::int32_t> indexes = plugin.selection->indexes();
    const ItemEditScope oneStep(plugin.itemChanges);
    for (auto index = indexes.rbegin(); index != indexes.rend(); ++index)
        plugin.removeItem(*index);
}

void copySelection(Drawlet& plugin) {
    const Chosen chosen = chosenOf(plugin);
    if (chosen.items.empty()) return;
    const ItemEditScope oneStep(plugin.itemChanges);
    const std::size_t firstCopy = plugin.canvasItems.size();
    std::vector<std::int32_t> copies;
    std::int32_t primaryCopy = -1;
    for (const auto& item : chosen.items) {
        plugin.copyItem(item->layer);
        copies.push_back(plugin.selectedIndex);
        if (item == chosen.primary) primaryCopy = plugin.selectedIndex;
        // A copy of one item stays out of its group; copies of several of a group form one.
        plugin.canvasItems[static_cast<std::size_t>(plugin.selectedIndex)]->group = item->group;
    }
    if (regroupAdded(plugin.canvasItems, firstCopy)) plugin.itemChanges.changed("Copy");
    plugin.selection->set(copies, primaryCopy);
}

void setSelectionHidden(Drawlet& plugin, bool hidden) {
    const ItemEditScope oneStep(plugin.itemChanges);
    for (std::int32_t index : plugin.selection->indexes())
        plugin.editing->setHidden(index, hidden);
}

void setSelectionLocked(Drawlet& plugin, bool locked) {
    const ItemEditScope oneStep(plugin.itemChanges);
    for (std::int32_t index : plugin.selection->indexes())
        plugin.editing->setLocked(index, locked);
}

// An item against the end, or against a selected item that is, stays; the others each move one
// place, so the selected items keep their order among themselves.
void moveSelectionLayers(Drawlet& plugin, bool up) {
    const Chosen chosen = chosenOf(plugin);
    std::vector<std::int32_t> indexes = plugin.selection->indexes();
    if (indexes.empty()) return;
    if (up) std::reverse(indexes.begin(), indexes.end());
    const ItemEditScope oneStep(plugin.itemChanges);
    std::int32_t end = up ? static_cast<std::int32_t>(plugin.canvasItems.size()) - 1 : 0;
    for (std::int32_t index : indexes) {
        if (index == end) {
            end += up ? -1 : 1;
        } else if (up) {
            plugin.moveLayerUp(index);
        } else {
            plugin.moveLayerDown(index);
        }
    }
    reselect(plugin, chosen);
}
