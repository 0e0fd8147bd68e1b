#include "Drawlet/editor/ItemDetailsWindow.h"

#include <cmath>
#include <imgui.h>
#include <string>

#include "Drawlet/Drawlet.h"
#include "Drawlet/canvas/FieldRanges.h"
#include "Drawlet/canvas/ItemFields.h"
#include "Drawlet/canvas/WrappingMath.h"
#include "Drawlet/editing/SelectionWatch.h"
#include "Drawlet/editor/AnchorRows.h"
#include "Drawlet/editor/EditorState.h"

namespace {
constexpr double unitsPerTurn = 65536.0;

// One row per number, labelled with the field's name as layouts save it.
struct TypedRow {
    void operator()(const FieldInfo& info, std::int32_t& value) const {
        ImGui::InputInt(info.key, &value, 0, 0);
    }
    void operator()(const FieldInfo& info, float& value) const {
        ImGui::InputFloat(info.key, &value, 0.0f, 0.0f, "%.3f");
    }
    void operator()(const FieldInfo& info, Vector2& point) const { ImGui::InputInt2(info.key, &point.x); }
    void operator()(const FieldInfo& info, Vector2F& size) const {
        ImGui::InputFloat2(info.key, &size.x, "%.3f");
    }
    // Each component in game units, and beside it in degrees.
    void operator()(const FieldInfo&, Rotator& rotation) const {
        rotationRow("Pitch", rotation.Pitch);
        rotationRow("Yaw", rotation.Yaw);
        rotationRow("Roll", rotation.Roll);
    }
    template <class Other> void operator()(const FieldInfo&, Other&) const {} // flags, colours, texts, images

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
        renderFields(item);
        keepInFieldRanges(item);
        renderAnchorRows(plugin, item, details.edits);
    } else {
        ImGui::TextUnformatted("No item selected");
    }
    details.edits.afterPanel(plugin, selected);
    ImGui::End();
}
