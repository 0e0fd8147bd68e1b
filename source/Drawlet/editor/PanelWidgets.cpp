/*
 * Draws property rows with Dear ImGui and lets them write straight into the caller's fields. A
 * value counts as mixed by its address, so showMixedValues has to run before the rows, and the
 * rows must be given the very fields that were listed. Sliders then print "--" through formatOf,
 * while check boxes get ImGui's mixed flag.
 */
#include "Drawlet/editor/PanelWidgets.h"

#include <algorithm>
#include <functional>
#include <imgui.h>
#include <imgui_internal.h> // the mixed-value item flag

namespace {
// Must be in std::less order, as binary_search needs. showMixedValues stores the list as given, so
// the caller hands it over sorted.
std::vector<const void*> mixedValues;

const char* formatOf(const void* value, const char* format) {
    return isMixedValue(value) ? "--" : format;
}
} // namespace

bool isMixedValue(const void* value) {
    return std::binary_search(mixedValues.begin(), mixedValues.end(), value, std::less<const void*>());
}

void showMixedValues(std::vector<const void*> values) {
    mixedValues = std::move(values);
}

void renderNameRows(char (&name)[100]) {
    ImGui::Text("Item Name : ");
    ImGui::InputTextWithHint("##name", "", name, sizeof name);
    ImGui::NewLine();
}

void renderPointSliders(const char* labelX, const char* labelY, Vector2& point, int minX, int maxX, int minY,
                        int maxY) {
    ImGui::SliderInt(labelX, &point.x, minX, maxX, formatOf(&point.x, "%d"));
    ImGui::SliderInt(labelY, &point.y, minY, maxY, formatOf(&point.y, "%d"));
}

void renderColorRows(float (&color)[3]) {
    ImGui::ColorEdit3("Color", color);
    ImGui::Text("Float values : Red : %f", color[0]);
    ImGui::SameLine();
    ImGui::Text("Green : %f", color[1]);
    ImGui::SameLine();
    ImGui::Text("Blue : %f", color[2]);
}

void renderCheckbox(const char* label, bool& value) {
    const bool mixed = isMixedValue(&value);
    // One reading decides both the push and the pop, so ImGui's item flag stack stays balanced.
    if (mixed) ImGui::PushItemFlag(ImGuiItemFlags_MixedValue, true);
    ImGui::Checkbox(label, &value);
    if (mixed) ImGui::PopItemFlag();
}

void renderFieldSlider(const char* label, float& value, const FieldInfo& field) {
    ImGui::SliderFloat(label, &value, float(field.min), float(field.max), formatOf(&value, "%.3f"));
}

void renderFieldSlider(const char* label, std::int32_t& value, const FieldInfo& field) {
    ImGui::SliderInt(label, &value, int(field.min), int(field.max), formatOf(&value, "%d"));
}
