/*
 * Builds the menu entries that act on the selected items, for a menu and for a popup on the
 * canvas. Most entries are greyed out when primaryItem finds nothing, and a greyed entry never
 * reports a click, so its action does not run. renderCanvasMenu both watches for the right click
 * and draws the open popup, so it has to be called every frame.
 */
#include "Drawlet/editor/SelectionMenus.h"

#include <imgui.h>

#include "Drawlet/Drawlet.h"
#include "Drawlet/editor/EscapeKey.h"
#include "Drawlet/editor/GroupEditor.h"
#include "Drawlet/selection/Alignment.h"
#include "Drawlet/selection/ItemSelection.h"
#include "Drawlet/selection/SelectionActions.h"

namespace {
constexpr const char* canvasMenu = "##CanvasMenu";

// Null when nothing is selected or the index is past the list: with 3 items, 0 to 2 give an item,
// while -1 and 3 give null.
const CanvasItem* primaryItem(const Drawlet& plugin) {
    if (plugin.selectedIndex < 0 ||
        static_cast<std::size_t>(plugin.selectedIndex) >= plugin.canvasItems.size())
        return nullptr;
    return plugin.canvasItems[static_cast<std::size_t>(plugin.selectedIndex)].get();
}
} // namespace

void renderArrangeItems(Drawlet& plugin) {
    const bool any = primaryItem(plugin) != nullptr;
    if (ImGui::BeginMenu("Align", any)) {
        closeOnEscape();
        struct Entry {
            const char* label;
            AlignEdge edge;
        };
        static constexpr Entry entries[] = {{"Left", AlignEdge::Left},       {"Centres", AlignEdge::Centres},
                                            {"Right", AlignEdge::Right},     {"Top", AlignEdge::Top},
                                            {"Middles", AlignEdge::Middles}, {"Bottom", AlignEdge::Bottom}};
        for (const Entry& entry : entries)
            if (ImGui::MenuItem(entry.label)) alignSelection(plugin, entry.edge);
        ImGui::EndMenu();
    }
    // Two items have a single gap between them, so there is nothing to even out below three.
    const bool three = plugin.selection->size() >= 3;
    if (ImGui::MenuItem("Distribute Horizontally", nullptr, false, three)) distributeSelection(plugin, true);
    if (ImGui::MenuItem("Distribute Vertically", nullptr, false, three)) distributeSelection(plugin, false);
}

void renderCanvasMenu(Drawlet& plugin) {
    const ImGuiIO& io = ImGui::GetIO();
    // ImGui sets WantCaptureMouse while it uses the mouse itself, so a right click on an editor
    // window does not open this menu.
    if (ImGui::IsMouseClicked(ImGuiMouseButton_Right) && !io.WantCaptureMouse) ImGui::OpenPopup(canvasMenu);
    if (!ImGui::BeginPopup(canvasMenu)) return;
    closeOnEscape();
    const CanvasItem* primary = primaryItem(plugin);
    const bool any = primary != nullptr;
    if (ImGui::MenuItem("Remove", nullptr, false, any)) removeSelection(plugin);
    if (ImGui::MenuItem("Copy", nullptr, false, any)) copySelection(plugin);
    // The label and the new state both come from the primary item. If it is visible, the entry
    // reads "Hide" and passes true for the whole selection, whatever the other items hold.
    if (ImGui::MenuItem(any && primary->hidden ? "Show" : "Hide", nullptr, false, any))
        setSelectionHidden(plugin, !primary->hidden);
    if (ImGui::MenuItem(any && primary->locked ? "Unlock" : "Lock", nullptr, false, any))
        setSelectionLocked(plugin, !primary->locked);
    if (ImGui::MenuItem("Move Layer Up", nullptr, false, any)) moveSelectionLayers(plugin, true);
    if (ImGui::MenuItem("Move Layer Down", nullptr, false, any)) moveSelectionLayers(plugin, false);
    ImGui::Separator();
    renderGroupEntries(plugin);
    ImGui::Separator();
    renderArrangeItems(plugin);
    ImGui::EndPopup();
}
