#include "Drawlet/editor/ItemDetailsWindow.h"

#include <cmath>
#include <imgui.h>
#include <initializer_list>
#include <string>

#include "Drawlet/Drawlet.h"
#include "Drawlet/canvas/FieldRanges.h"
#include "Drawlet/canvas/ItemFields.h"
#include "Drawlet/canvas/WrappingMath.h"
#include "Drawlet/editing/SelectionWatch.h"
#include "Drawlet/editor/AnchorRows.h"
#include "Drawlet/editor/EditorState.h"
#include "Drawlet/editor/GroupEditor.h"
#include "Drawlet/editor/PanelWidgets.h"
#include "Drawlet/selection/SeveralEdits.h"

namespace {
constexpr double unitsPerTurn = 65536.0;

// Typed fields cannot show a mixed value in place: a row whose values differ among the selected
// items of the kind says so beside it, until it is edited.
void markIfMixed(std::initializer_list<const void*> values) {
    for (const void* value : values)
        if (isMixedValue(value)) {
            ImGui::SameLine();
            ImGui::TextDisabled("(mixed)");
            return;
        }
}

// One row per number, labelled with the field's name as layouts save it.
struct TypedRow {
    void operator()(const FieldInfo& info, std::int32_t& value) const {
        ImGui::InputInt(info.key, &value, 0, 0);
        markIfMixed({&value});
    }
    void operator()(const FieldInfo& info, float& value) const {
        ImGui::InputFloat(info.key, &value, 0.0f, 0.0f, "%.3f");
        markIfMixed({&value});
    }
    void operator()(const FieldInfo& info, Vector2& point) const {
        ImGui::InputInt2(info.key, &point.x);
        markIfMixed({&point.x, &point.y});
    }
    void operator()(const FieldInfo& info, Vector2F& size) const {
        ImGui::InputFloat2(info.key, &size.x, "%.3f");
        markIfMixed({&size.x, &size.y});
    }
    // Each component in game units, and beside it in degrees.
    void operator()(const FieldInfo&, Rotator& rotation) const {
        rotationRow("Pitch", rotation.Pitch);
        rotationRow("Yaw", rotation.Yaw);
        rotationRow("Roll", rotation.Roll);
    }
    // A colour too, so the colour of several items of different kinds can be set here at once.
    void operator()(const FieldInfo& info, float (&color)[3]) const {
        ImGui::ColorEdit3(info.key, color);
        markIfMixed({&color[0], &color[1], &color[2]});
    }
    template <class Other> void operator()(const FieldInfo&, Other&) const {} // flags, texts, images

    static void rotationRow(const char* name, std::int32_t& units) {
        ImGui::PushID(name);
        ImGui::SetNextItemWidth(ImGui::GetFontSize() * 8.0f);
        ImGui::InputInt("##units", &units, 0, 0);
        ImGui::SameLine();
        ImGui::SetNextItemWidth(ImGui::GetFontSize() * 8.0f);
        float degrees = float(degreesOfRotation(units));
        if (ImGui::InputFloat("##degrees", &degrees, 0.0f, 0.0f, "%.2f")) units = rotationOfDegrees(degrees);
        ImGui::SameLine();
        ImGui::Text("%s (units, degrees)", name);
        ImGui::PopID();
    }
};

void renderFields(CanvasItem& item) {
    visitKind(item, [](auto& kind) {
        using Kind = std::remove_reference_t<decltype(kind)>;
        ItemFields<Kind>::forEachField([&](const FieldInfo& info, auto member) {
            if (info.max > info.min && info.saved) TypedRow{}(info, kind.*member);
        });
    });
}
} // namespace

double degreesOfRotation(std::int32_t units) {
    return units * 360.0 / unitsPerTurn;
}

std::int32_t rotationOfDegrees(double degrees) {
    return truncateToInt32(std::round(degrees * unitsPerTurn / 360.0));
}

void openDetailsWindow(Drawlet& plugin) {
    plugin.editor->itemDetails.open = true;
}

void renderDetailsWindow(Drawlet& plugin) {
    DetailsWindowState& details = plugin.editor->itemDetails;
    if (!details.open) return;
    // At first by the screen's right edge, clear of the editor's item list.
    ImGui::SetNextWindowPos(ImVec2(ImGui::GetIO().DisplaySize.x - 440.0f, 40.0f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(420.0f, 0.0f), ImGuiCond_FirstUseEver);
    if (!ImGui::Begin(detailsWindowTitle, &details.open)) {
        ImGui::End();
        details.edits.afterPanel(plugin, false);
        return;
    }
    const std::int32_t index = plugin.selectedIndex;
    const bool selected = index >= 0 && static_cast<std::size_t>(index) < plugin.canvasItems.size();
    if (selected) {
        CanvasItem& item = *plugin.canvasItems[static_cast<std::size_t>(index)];
        ImGui::Text("%s %d", item.typeName.c_str(), index);
        details.edits.beforePanel(plugin);
        showMixedValues(mixedValues(plugin));
        renderFields(item);
        showMixedValues({});
        keepInFieldRanges(item);
        renderAnchorRows(plugin, item, details.edits);
    } else {
        ImGui::TextUnformatted("No item selected");
    }
    details.edits.afterPanel(plugin, selected);
    // Renamed as the group's own step, after the item's edits were told.
    if (selected) {
        const GroupTag& group = plugin.canvasItems[static_cast<std::size_t>(index)]->group;
        if (!group.empty()) renderGroupNameField(plugin, group.view());
    }
    ImGui::End();
}
