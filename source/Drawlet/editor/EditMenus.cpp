#include "Drawlet/editor/EditMenus.h"

#include <imgui.h>
#include <string>

#include "Drawlet/Drawlet.h"
#include "Drawlet/editing/Editing.h"
#include "Drawlet/editor/EscapeKey.h"
#include "Drawlet/editor/ItemInspector.h"
#include "Drawlet/editor/LiveInspector.h"

namespace {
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
    if (ImGui::MenuItem(undoLabel.c_str(), "Ctrl+Z", false, history.canUndo())) history.undo();
    if (ImGui::MenuItem(redoLabel.c_str(), "Ctrl+Y", false, history.canRedo())) history.redo();
    ImGui::Separator();
    const CanvasItem* selected = itemAt(plugin, plugin.selectedIndex);
    const bool hidden = selected && selected->hidden;
    const bool locked = selected && selected->locked;
    if (ImGui::MenuItem(hidden ? "Show" : "Hide", nullptr, false, selected != nullptr))
        editing.setHidden(plugin.selectedIndex, !hidden);
    if (ImGui::MenuItem(locked ? "Unlock" : "Lock", nullptr, false, selected != nullptr))
        editing.setLocked(plugin.selectedIndex, !locked);
    ImGui::Separator();
    if (ImGui::MenuItem("Inspector...")) openInspector();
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
    if (!ImGui::BeginPopupContextItem()) return;
    closeOnEscape();
    if (ImGui::MenuItem(row->hidden ? "Show" : "Hide")) plugin.editing->setHidden(index, !row->hidden);
    if (ImGui::MenuItem(row->locked ? "Unlock" : "Lock")) plugin.editing->setLocked(index, !row->locked);
    if (ImGui::MenuItem("Inspector...")) {
        if (plugin.selectedIndex != index) selectItem(plugin, index);
        openInspector();
    }
    renderLiveRowEntries(plugin, index);
    ImGui::EndPopup();
}
