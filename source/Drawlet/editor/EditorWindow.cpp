#include "Drawlet/editor/EditorWindow.h"

#include <cfloat>
#include <imgui.h>
#include <string>

#include "Drawlet/Drawlet.h"
#include "Drawlet/editing/Editing.h"
#include "Drawlet/editor/LayoutsMenu.h"
#include "Drawlet/editor/ToggleMenuCommand.h"
#include "Drawlet/layouts/SelectionWatch.h"
#include "pluginsdk/CVarManagerWrapper.h"

std::int32_t selectedKindIndex = 0;

namespace {
// The combo's entries; each is the kind name addItem accepts ("Line" before "Box" on purpose).
const char* const kindChoices[] = {"String",        "Line",    "Box",  "Fill Box",    "Rect",
                                   "Fill triangle", "Texture", "Tile", "Rotated Tile"};
constexpr int kindChoiceCount = static_cast<int>(sizeof kindChoices / sizeof kindChoices[0]);

// Draws one row of the item list; a click selects it and says so in the console. A hidden item's
// row is dimmed, and the row's right-click menu hides, shows, locks and unlocks it.
void renderRow(Drawlet& plugin, std::int32_t index, const CanvasItem& item, const char* rowText) {
    const std::string label = "[" + std::to_string(item.layer) + "]" + rowText + "##" + std::to_string(index);
    if (item.hidden) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    const bool clicked = ImGui::Selectable(label.c_str(), plugin.selectedIndex == index);
    if (item.hidden) ImGui::PopStyleColor();
    if (clicked) selectItem(plugin, index);
    plugin.editing->renderRowMenu(index);
}

// Remove and Copy stack at the left; the two Move Layer buttons stand at the right end of their rows.
void renderItemButtons(Drawlet& plugin, float paneWidth) {
    const ImVec2 removeRow = ImGui::GetCursorScreenPos();
    if (ImGui::Button("Remove")) plugin.removeItem(plugin.selectedIndex);
    const ImVec2 copyRow = ImGui::GetCursorScreenPos();
    if (ImGui::Button("Copy")) plugin.copyItem(plugin.selectedIndex);
    ImGui::SetCursorScreenPos(ImVec2(removeRow.x + paneWidth - 107.0f, removeRow.y));
    if (ImGui::Button("Move Layer Up")) plugin.moveLayerUp(plugin.selectedIndex);
    ImGui::SetCursorScreenPos(ImVec2(copyRow.x + paneWidth - 123.0f, copyRow.y));
    if (ImGui::Button("Move Layer Down")) plugin.moveLayerDown(plugin.selectedIndex);
}

SelectionWatch detailsWatch;
bool panelEditOpen = false;          // a widget of the panel is held or focused since an edit
const char* panelEditName = nullptr; // set by the widget that made the edit, when it has a name

void reportPanelEdits(Drawlet& plugin, bool changed) {
    if (changed) {
        if (!panelEditOpen) plugin.itemChanges.beginEdit();
        panelEditOpen = true;
        plugin.itemChanges.changed(panelEditName ? panelEditName : "Edit");
    }
    if (!ImGui::IsAnyItemActive()) panelEditName = nullptr;
    if (panelEditOpen && !ImGui::IsAnyItemActive()) {
        panelEditOpen = false;
        plugin.itemChanges.endEdit();
    }
}

bool selectionNamesAnItem(const Drawlet& plugin) {
    return plugin.selectedIndex >= 0 &&
           static_cast<std::size_t>(plugin.selectedIndex) < plugin.canvasItems.size();
}
} // namespace

void namePanelEdit(const char* what) {
    panelEditName = what;
}

void Drawlet::renderWindow() {
    editing->beginEditorFrame();
    ImGui::SetNextWindowSizeConstraints(ImVec2(820.0f, 607.0f), ImVec2(FLT_MAX, FLT_MAX));
    // A collapsed window skips everything below, the close request included, until it is expanded.
    if (!ImGui::Begin(windowTitle.c_str(), &isWindowOpen, ImGuiWindowFlags_MenuBar)) {
        ImGui::End();
        return;
    }

    if (ImGui::BeginMenuBar()) {
        if (ImGui::BeginMenu("Settings")) {
            ImGui::Checkbox("Edit While Window Is Closed", &editWhileClosed);
            ImGui::EndMenu();
        }
        renderLayoutsMenu(*this);
        editing->renderEditMenu();
        ImGui::EndMenuBar();
    }
    renderLayoutPopups(*this);

    if (ImGui::BeginChild("##ItemsList", ImVec2(250.0f, 0.0f), true)) {
        ImGui::Combo("Items", &selectedKindIndex, kindChoices, kindChoiceCount);
        if (ImGui::Button("Add Item")) addItem(kindChoices[selectedKindIndex]);
        ImGui::Text("Canvas items : %d", static_cast<int>(canvasItems.size()));
        ImGui::Separator();
        renderItemList();
    }
    ImGui::EndChild();

    ImGui::SameLine(0.0f, -1.0f);

    if (ImGui::BeginChild("##ItemDetails", ImVec2(0.0f, 0.0f), true) && selectionNamesAnItem(*this)) {
        // The panels write fields in place; the watch reports their edits, a held widget as one.
        detailsWatch.remember(*this);
        renderItemDetails();
        reportPanelEdits(*this, detailsWatch.changedSince(*this));
        ImGui::Separator();
        renderItemButtons(*this, ImGui::GetWindowWidth());
    } else {
        reportPanelEdits(*this, false);
    }
    ImGui::EndChild();

    editing->handleKeys(ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows));
    ImGui::End();

    // The title bar's close button only clears the flag; the host hides the window on this command.
    if (!isWindowOpen) cvarManager->executeCommand(toggleMenuCommand(*this), true);
}

void Drawlet::renderItemList() {
    for (std::size_t i = 0; i < canvasItems.size(); ++i) {
        const CanvasItem& item = *canvasItems[i];
        const auto index = static_cast<std::int32_t>(i);
        if (auto* string = dynamic_cast<const CanvasDrawString*>(&item))
            renderRow(*this, index, item, string->text);
        else if (auto* box = dynamic_cast<const CanvasDrawBox*>(&item))
            renderRow(*this, index, item, box->name);
        else if (auto* fillBox = dynamic_cast<const CanvasDrawFillBox*>(&item))
            renderRow(*this, index, item, fillBox->name);
        else if (auto* line = dynamic_cast<const CanvasDrawLine*>(&item))
            renderRow(*this, index, item, line->name);
        else if (auto* rect = dynamic_cast<const CanvasDrawRect*>(&item))
            renderRow(*this, index, item, rect->name);
        else if (auto* triangle = dynamic_cast<const CanvasDrawFillTriangle*>(&item))
            renderRow(*this, index, item, triangle->name);
        else if (auto* texture = dynamic_cast<const CanvasDrawTexture*>(&item))
            renderRow(*this, index, item, texture->name);
        else if (auto* tile = dynamic_cast<const CanvasDrawTile*>(&item))
            renderRow(*this, index, item, tile->name);
        else if (auto* rotatedTile = dynamic_cast<const CanvasDrawRotatedTile*>(&item))
            renderRow(*this, index, item, rotatedTile->name);
    }
}

void Drawlet::renderItemDetails() {
    if (!selectionNamesAnItem(*this)) return;
    const auto item = canvasItems[static_cast<std::size_t>(selectedIndex)];
    if (auto string = std::dynamic_pointer_cast<CanvasDrawString>(item))
        renderStringProperties(string);
    else if (auto box = std::dynamic_pointer_cast<CanvasDrawBox>(item))
        renderBoxProperties(box);
    else if (auto fillBox = std::dynamic_pointer_cast<CanvasDrawFillBox>(item))
        renderFillBoxProperties(fillBox);
    else if (auto line = std::dynamic_pointer_cast<CanvasDrawLine>(item))
        renderLineProperties(line);
    else if (auto rect = std::dynamic_pointer_cast<CanvasDrawRect>(item))
        renderRectProperties(rect);
    else if (auto triangle = std::dynamic_pointer_cast<CanvasDrawFillTriangle>(item))
        renderFillTriangleProperties(triangle);
    else if (auto texture = std::dynamic_pointer_cast<CanvasDrawTexture>(item))
        renderTextureProperties(texture);
    else if (auto tile = std::dynamic_pointer_cast<CanvasDrawTile>(item))
        renderTileProperties(tile);
    else if (auto rotatedTile = std::dynamic_pointer_cast<CanvasDrawRotatedTile>(item))
        renderRotatedTileProperties(rotatedTile);
}
