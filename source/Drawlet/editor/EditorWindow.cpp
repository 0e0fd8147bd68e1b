#include "Drawlet/editor/EditorWindow.h"

#include <cfloat>
#include <imgui.h>
#include <string>
#include <unordered_map>

#include "Drawlet/Drawlet.h"
#include "Drawlet/canvas/ItemKinds.h"
#include "Drawlet/editing/Editing.h"
#include "Drawlet/editing/SelectionWatch.h"
#include "Drawlet/editor/EditMenus.h"
#include "Drawlet/editor/EscapeKey.h"
#include "Drawlet/editor/GroupEditor.h"
#include "Drawlet/editor/ItemDetailsWindow.h"
#include "Drawlet/editor/KindPanels.h"
#include "Drawlet/editor/LayoutsMenu.h"
#include "Drawlet/editor/LiveDetailsWindow.h"
#include "Drawlet/editor/PanelWidgets.h"
#include "Drawlet/editor/SelectionMenus.h"
#include "Drawlet/editor/ToggleMenuCommand.h"
#include "Drawlet/editor/ViewMenu.h"
#include "Drawlet/selection/ItemSelection.h"
#include "Drawlet/selection/SelectionActions.h"
#include "Drawlet/selection/SeveralEdits.h"
#include "pluginsdk/CVarManagerWrapper.h"

std::int32_t selectedKindIndex = 0;

namespace {
// "hidden", "locked" or both, shown at the row's right end so the state reads at a glance.
const char* rowMark(const CanvasItem& item) {
    if (item.hidden && item.locked) return "hidden, locked";
    if (item.hidden) return "hidden";
    if (item.locked) return "locked";
    return nullptr;
}

// Ctrl adds or takes out the row, Shift selects the rows from the primary one to it; a plain
// click selects the row alone and says so in the console.
void clickRow(Drawlet& plugin, std::int32_t index) {
    const ImGuiIO& io = ImGui::GetIO();
    if (io.KeyCtrl)
        plugin.selection->toggle(index);
    else if (io.KeyShift)
        plugin.selection->extendTo(index);
    else
        selectItem(plugin, index);
}

// Draws one row of the item list; a click selects it and says so in the console. A hidden item's
// row is dimmed, and the row's right-click menu hides, shows, locks and unlocks it. The row that
// menu acts on stays highlighted while it is open.
void renderRow(Drawlet& plugin, std::int32_t index, const CanvasItem& item, const char* rowText,
               bool selected) {
    const std::string label = "[" + std::to_string(item.layer) + "]" + rowText + "##" + std::to_string(index);
    // The row's menu is a popup of the row's own id, the id this label gives.
    const bool menuOpen = ImGui::IsPopupOpen(label.c_str());
    if (item.hidden) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    const bool clicked = ImGui::Selectable(label.c_str(), selected || menuOpen);
    if (item.hidden) ImGui::PopStyleColor();
    if (clicked) clickRow(plugin, index);
    renderLiveRowTooltip(plugin, index);
    renderRowMenu(plugin, index);
    if (const char* mark = rowMark(item)) {
        ImGui::SameLine(ImGui::GetWindowContentRegionMax().x - ImGui::CalcTextSize(mark).x);
        ImGui::TextDisabled("%s", mark);
    }
}

// Remove and Copy stack at the left; the two Move Layer buttons stand at the right end of their rows.
void renderItemButtons(Drawlet& plugin, float paneWidth) {
    const ImVec2 removeRow = ImGui::GetCursorScreenPos();
    // With several items selected each button acts on them all.
    const bool several = plugin.selection->several();
    if (ImGui::Button("Remove")) several ? removeSelection(plugin) : plugin.removeItem(plugin.selectedIndex);
    const ImVec2 copyRow = ImGui::GetCursorScreenPos();
    if (ImGui::Button("Copy")) several ? copySelection(plugin) : plugin.copyItem(plugin.selectedIndex);
    ImGui::SetCursorScreenPos(ImVec2(removeRow.x + paneWidth - 107.0f, removeRow.y));
    if (ImGui::Button("Move Layer Up"))
        several ? moveSelectionLayers(plugin, true) : plugin.moveLayerUp(plugin.selectedIndex);
    ImGui::SetCursorScreenPos(ImVec2(copyRow.x + paneWidth - 123.0f, copyRow.y));
    if (ImGui::Button("Move Layer Down"))
        several ? moveSelectionLayers(plugin, false) : plugin.moveLayerDown(plugin.selectedIndex);
}

// The details of the tallest kind (the rotated tile's) overflow the pane at the editor's
// smallest size, which hid the item buttons below the fold. While the pane is too short for the
// selected item's rows at the usual spacing, they stand closer together (the same widgets in the
// same order). The height they need at the usual spacing is kept in the pane's own storage, so
// they spread out again once the pane is tall enough.
class DetailsSpacing {
  public:
    explicit DetailsSpacing(std::int32_t selected)
        : storage_(*ImGui::GetStateStorage()), neededKey_(ImGui::GetID("##neededHeight")),
          itemKey_(ImGui::GetID("##measuredItem")), selected_(selected) {
        const bool measured = storage_.GetInt(itemKey_, -1) == selected_;
        compact_ = measured && storage_.GetFloat(neededKey_, 0.0f) > ImGui::GetWindowHeight();
        if (compact_) {
            const ImVec2 spacing = ImGui::GetStyle().ItemSpacing;
            ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(spacing.x, 2.0f));
        }
    }
    ~DetailsSpacing() {
        if (compact_) {
            ImGui::PopStyleVar();
            return;
        }
        storage_.SetInt(itemKey_, selected_);
        storage_.SetFloat(neededKey_, ImGui::GetCursorPosY() + ImGui::GetStyle().WindowPadding.y);
    }
    DetailsSpacing(const DetailsSpacing&) = delete;
    DetailsSpacing& operator=(const DetailsSpacing&) = delete;

  private:
    ImGuiStorage& storage_;
    ImGuiID neededKey_;
    ImGuiID itemKey_;
    std::int32_t selected_;
    bool compact_ = false;
};

bool selectionNamesAnItem(const Drawlet& plugin) {
    return plugin.selectedIndex >= 0 &&
           static_cast<std::size_t>(plugin.selectedIndex) < plugin.canvasItems.size();
}
} // namespace

void Drawlet::renderWindow() {
    if (ImGui::GetCurrentContext() == nullptr) return; // none handed over, or refused: no window
    editing->beginEditorFrame();
    ImGui::SetNextWindowSizeConstraints(ImVec2(820.0f, 607.0f), ImVec2(FLT_MAX, FLT_MAX));
    // A collapsed window skips everything below, the close request included, until it is expanded.
    if (!ImGui::Begin(windowTitle.c_str(), &isWindowOpen, ImGuiWindowFlags_MenuBar)) {
        ImGui::End();
        renderDetailsWindow(*this);
        return;
    }

    // Escape closes a menu or popup open as the frame starts; only with none open is it the
    // editor's own key.
    const bool popupOpen = ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
    if (ImGui::BeginMenuBar()) {
        if (ImGui::BeginMenu("Settings")) {
            closeOnEscape();
            ImGui::Checkbox("Edit While Window Is Closed", &editWhileClosed);
            ImGui::EndMenu();
        }
        renderLayoutsMenu(*this);
        renderEditMenu(*this);
        renderLiveMenu(*this);
        renderViewMenu(*this);
        ImGui::EndMenuBar();
    }
    renderLayoutPopups(*this);

    if (ImGui::BeginChild("##ItemsList", ImVec2(250.0f, 0.0f), true)) {
        // Each entry is the kind name addItem accepts; the open list shows every kind without scrolling.
        ImGui::Combo("Items", &selectedKindIndex, kindChoices(), static_cast<int>(kindCount),
                     static_cast<int>(kindCount));
        if (ImGui::Button("Add Item")) addItem(kindChoices()[selectedKindIndex]);
        ImGui::Text("Canvas items : %d", static_cast<int>(canvasItems.size()));
        ImGui::Separator();
        renderItemList();
    }
    ImGui::EndChild();

    ImGui::SameLine(0.0f, -1.0f);

    if (ImGui::BeginChild("##ItemDetails", ImVec2(0.0f, 0.0f), true) && selectionNamesAnItem(*this)) {
        const DetailsSpacing spacing(selectedIndex);
        // The panels write fields in place; the report notices their edits, a held widget as one.
        editing->panelEdits.beforePanel(*this);
        showMixedValues(mixedValues(*this));
        renderItemDetails();
        showMixedValues({});
        editing->panelEdits.afterPanel(*this, true);
        ImGui::Separator();
        renderItemButtons(*this, ImGui::GetWindowWidth());
    } else {
        editing->panelEdits.afterPanel(*this, false);
    }
    ImGui::EndChild();

    editing->handleKeys(!popupOpen && ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows));
    ImGui::End();
    renderDetailsWindow(*this);
    renderLiveDetailsWindow(*this);
    renderCanvasMenu(*this);

    // The title bar's close button only clears the flag; the host hides the window on this command.
    if (!isWindowOpen) cvarManager->executeCommand(toggleMenuCommand(*this), true);
}

// Each row and the details pane try the kinds in the kind order with a checked down-cast.
// A group shows as one row where its first member stands, its members' rows under it.
void Drawlet::renderItemList() {
    const std::vector<char> selected = selection->marks();
    const auto itemRow = [&](std::int32_t index) {
        const CanvasItem& item = *canvasItems[static_cast<std::size_t>(index)];
        firstKind([&](auto tag) {
            using Kind = typename decltype(tag)::type;
            const auto* typed = dynamic_cast<const Kind*>(&item);
            if (typed == nullptr) return false;
            renderRow(*this, index, item, typed->*KindTraits<Kind>::rowLabel,
                      selected[std::size_t(index)] != 0);
            return true;
        });
    };
    // Each group's members, found in one pass: a long list of many groups costs no search per row.
    // Keyed by copies of the names, as a rename from a group's row changes them while the list is drawn.
    std::unordered_map<std::string, std::vector<std::int32_t>> members;
    for (const auto& item : canvasItems)
        if (!item->group.empty()) members[std::string(item->group.view())].push_back(item->layer);
    for (std::size_t i = 0; i < canvasItems.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        const GroupTag& group = canvasItems[i]->group;
        if (group.empty()) {
            itemRow(index);
            continue;
        }
        const auto found = members.find(std::string(group.view()));
        if (found != members.end() && found->second.front() == index)
            renderGroupRow(*this, found->first, found->second, selected, itemRow);
    }
}

void Drawlet::renderItemDetails() {
    if (!selectionNamesAnItem(*this)) return;
    firstKind([&](auto tag) {
        using Kind = typename decltype(tag)::type;
        auto typed = std::dynamic_pointer_cast<Kind>(canvasItems[static_cast<std::size_t>(selectedIndex)]);
        if (!typed) return false;
        KindPanel<Kind>::render(*this, std::move(typed));
        return true;
    });
}
