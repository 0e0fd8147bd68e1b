/*
 * Carries items as layout text, written from the selection and read back as new items on top of
 * the canvas. Copying puts the text on the clipboard, while duplicating passes it straight to
 * pasteItems, so both ways share one set of checks and one placement. pasteItems makes its
 * refusals before it touches the canvas, so a refused text leaves the items as they were.
 */
#include "Drawlet/selection/SelectionClipboard.h"

#include <imgui.h>

#include "Drawlet/Drawlet.h"
#include "Drawlet/anchors/AnchorMoves.h"
#include "Drawlet/anchors/Anchoring.h"
#include "Drawlet/canvas/ItemKinds.h"
#include "Drawlet/groups/ItemGroups.h"
#include "Drawlet/layouts/LayoutFormat.h"
#include "Drawlet/layouts/LayoutSession.h"
#include "Drawlet/layouts/LayoutStore.h"
#include "Drawlet/selection/ItemSelection.h"
#include "pluginsdk/CVarManagerWrapper.h"

std::string selectionText(Drawlet& plugin) {
    Layout layout;
    // The canvas size and scaling travel with the items, because pasteItems needs both to lay them
    // out on another screen size.
    layout.canvasSize = plugin.canvasSize.seen();
    layout.anchorScaling = plugin.anchoring->scaling();
    for (std::int32_t index : plugin.selection->indexes())
        layout.items.push_back(plugin.canvasItems[static_cast<std::size_t>(index)]);
    return writeLayoutText(layout, false);
}

void copySelectionText(Drawlet& plugin) {
    if (plugin.selection->size() == 0) return;
    ImGui::SetClipboardText(selectionText(plugin).c_str());
}

void pasteItems(Drawlet& plugin, std::string_view text, const char* step) {
    if (text.size() > layoutFileLimit) {
        plugin.cvarManager->log(std::string(step) + " refused: the text is over 16 MiB");
        return;
    }
    LayoutReading reading = readLayoutText(text);
    if (!reading.layout) {
        plugin.cvarManager->log(std::string(step) + " refused: no layout items (" + reading.refusal + ")");
        return;
    }
    if (const std::string problem = plugin.layouts->combinedSizeProblem(*reading.layout); !problem.empty()) {
        plugin.cvarManager->log(std::string(step) + " refused: " + problem);
        return;
    }
    std::vector<std::shared_ptr<CanvasItem>>& added = reading.layout->items;
    if (added.empty()) return;
    // Copied on another screen size, anchored items keep their offsets on this one.
    relayItems(added, reading.layout->canvasSize, plugin.canvasSize.seen(), reading.layout->anchorScaling);
    std::vector<std::int32_t> pasted;
    const std::size_t before = plugin.canvasItems.size();
    for (const auto& item : added) {
        moveItem(*item, pasteOffset, pasteOffset);
        // Read before the item is appended, so the layer equals its index: with 5 items present,
        // the first pasted one gets layer 5 and the next 6.
        item->layer = static_cast<std::int32_t>(plugin.canvasItems.size());
        pasted.push_back(item->layer);
        plugin.canvasItems.push_back(item);
    }
    // The result is not needed, as the change is reported below in either case.
    regroupAdded(plugin.canvasItems, before);
    plugin.layouts->requestImages(added);
    // The last item pasted, the topmost, leads; back() is valid because an empty list returned
    // earlier.
    plugin.selection->set(pasted, pasted.back());
    plugin.itemChanges.changed(step);
}

void duplicateSelection(Drawlet& plugin) {
    if (plugin.selection->size() == 0) return;
    pasteItems(plugin, selectionText(plugin), "Duplicate");
}
