/*
 * Turns menu clicks into calls on the undo history, the editing operations and the selection, and
 * keeps no state of its own. The Edit menu works on the selection and takes its wording from the
 * primary item. A row's menu takes its wording from that row, and its Hide and Lock entries act on
 * the row alone unless it is one of several selected.
 */
#include "Drawlet/editor/EditMenus.h"

#include <algorithm>
#include <imgui.h>
#include <string>

#include "Drawlet/Drawlet.h"
#include "Drawlet/editing/Editing.h"
#include "Drawlet/editor/EscapeKey.h"
#include "Drawlet/editor/GroupEditor.h"
#include "Drawlet/editor/ItemDetailsWindow.h"
#include "Drawlet/editor/LiveDetailsWindow.h"
#include "Drawlet/editor/SelectionMenus.h"
#include "Drawlet/selection/ItemSelection.h"
#include "Drawlet/selection/SelectionActions.h"
#include "Drawlet/selection/SelectionClipboard.h"

namespace {
// Gives null for an index outside the list, such as -1. The pointer is borrowed from the list, so
// callers look it up anew on each call.
const CanvasItem* itemAt(const Drawlet& plugin, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= plugin.canvasItems.size()) return nullptr;
    return plugin.canvasItems[static_cast<std::size_t>(index)].get();
}
} // namespace

void renderEditMenu(Drawlet& plugin) {
    if (!ImGui::BeginMenu("Edit")) return;
    closeOnEscape();
    Editing& editing = *plugin.editing;
    UndoHistory& history = editing.history;
    const std::string undoLabel = history.canUndo() ? "Undo " + history.undoName() : "Undo";
    const std::string redoLabel = history.canRedo() ? "Redo " + history.redoName() : "Redo";
    // Dear ImGui only displays the shortcut text; these entries answer clicks, not keys.
    if (ImGui::MenuItem(undoLabel.c_str(), "Ctrl+Z", false, history.canUndo())) history.undo();
    if (ImGui::MenuItem(redoLabel.c_str(), "Ctrl+Y", false, history.canRedo())) history.redo();
    ImGui::Separator();
    // Looked up after undo and redo, which can change the list. Past the two flags below it is
    // only compared with null.
    const CanvasItem* selected = itemAt(plugin, plugin.selectedIndex);
    // The primary item decides for the whole selection: if it is hidden and another is not, the
    // entry reads "Show" and asks for all to be shown.
    const bool hidden = selected && selected->hidden;
    const bool locked = selected && selected->locked;
    if (ImGui::MenuItem(hidden ? "Show" : "Hide", nullptr, false, selected != nullptr))
        setSelectionHidden(plugin, !hidden);
    if (ImGui::MenuItem(locked ? "Unlock" : "Lock", nullptr, false, selected != nullptr))
        setSelectionLocked(plugin, !locked);
    ImGui::Separator();
    if (ImGui::MenuItem("Copy Items", "Ctrl+C", false, selected != nullptr)) copySelectionText(plugin);
    if (ImGui::MenuItem("Paste Items", "Ctrl+V")) {
        const char* clipboard = ImGui::GetClipboardText();
        pasteItems(plugin, clipboard ? clipboard : "");
    }
    if (ImGui::MenuItem("Duplicate", "Ctrl+D", false, selected != nullptr)) duplicateSelection(plugin);
    if (ImGui::MenuItem("Select All", "Ctrl+A")) plugin.selection->selectAll();
    ImGui::Separator();
    renderGroupEntries(plugin);
    ImGui::Separator();
    renderArrangeItems(plugin);
    ImGui::Separator();
    if (ImGui::MenuItem("Inspector...")) openDetailsWindow(plugin);
    ImGui::EndMenu();
}

void renderRowMenu(Drawlet& plugin, std::int32_t index) {
    const CanvasItem* row = itemAt(plugin, index);
    if (!row) return;
    if (row->locked && ImGui::IsItemHovered()) {
        ImGui::BeginTooltip();
        ImGui::TextUnformatted("Locked: it cannot be dragged or nudged");
        ImGui::EndTooltip();
    }
    // Attaches to the last widget drawn, by its id, so the call has to follow the row. EndPopup is
    // owed only when this returns true.
    if (!ImGui::BeginPopupContextItem()) return;
    closeOnEscape();
    // On a row of a selection of several, the menu acts on them all.
    const std::vector<std::int32_t> selected = plugin.selection->indexes();
    // With rows 2 and 5 selected, a right-click on 5 acts on both, and one on 3 acts on 3 alone.
    const bool together =
        selected.size() > 1 && std::find(selected.begin(), selected.end(), index) != selected.end();
    if (ImGui::MenuItem(row->hidden ? "Show" : "Hide")) {
        if (together)
            setSelectionHidden(plugin, !row->hidden);
        else
            plugin.editing->setHidden(index, !row->hidden);
    }
    if (ImGui::MenuItem(row->locked ? "Unlock" : "Lock")) {
        if (together)
            setSelectionLocked(plugin, !row->locked);
        else
            plugin.editing->setLocked(index, !row->locked);
    }
    if (ImGui::MenuItem("Inspector...")) {
        // A row that is already primary is not selected again, which leaves a selection of several
        // around it as it is.
        if (plugin.selectedIndex != index) selectItem(plugin, index);
        openDetailsWindow(plugin);
    }
    renderLiveRowEntries(plugin, index);
    ImGui::Separator();
    renderGroupEntries(plugin);
    if (!row->group.empty()) renderGroupNameField(plugin, row->group.view());
    ImGui::EndPopup();
}
