// Recording wrappers for the widgets the editor draws beyond those the shared UI driver follows
// (sliders, check boxes, colour edits, hinted text fields, the array combo, menus, typed numbers).
// Each runs the real Dear ImGui function and notes the item in the same frame record.

#include <imgui.h>
#include <imgui_internal.h>
#include <string>

#include "support/UiRecord.h"

namespace {
// Must run straight after the real widget call, since the id and box come from Dear ImGui's
// last-item data, which the next item submitted overwrites. The entry starts as not selected; a
// wrapper that knows the state sets it on items.back() afterwards.
void recordLastItem(const char* label) {
    uiRecord().items.push_back({label, ImGui::GetItemID(), ImGui::GetItemRectMin(), ImGui::GetItemRectMax(),
                                ImGui::GetCurrentWindow()->Name, false, ""});
}

// A widget that may open a popup window loses its last-item data to it, so its box is taken
// from the cursor before the call.
RecordedItem measureAhead(const char* label, float width, std::string face) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    const ImVec2 min = window->DC.CursorPos;
    const ImVec2 max(min.x + width, min.y + ImGui::GetFrameHeight());
    // Hashing the label on the window's current id stack gives the id that the widget itself uses
    // for it, so the entry matches although the widget has not run yet.
    return {label, window->GetID(label), min, max, window->Name, false, std::move(face)};
}
} // namespace

extern "C" {
// The linker's wrap option sends calls of a mangled name to the __wrap_ function and lets __real_
// reach the original. extern "C" keeps these names from being mangled a second time, so parameters
// are not checked against the symbol and must follow it by hand: here Pi, i, i, S1_, i stand for
// the int pointer, min, max, the format string and the flags.
bool __real__ZN5ImGui9SliderIntEPKcPiiiS1_i(const char* label, int* v, int min, int max, const char* format,
                                            int flags);
bool __wrap__ZN5ImGui9SliderIntEPKcPiiiS1_i(const char* label, int* v, int min, int max, const char* format,
                                            int flags) {
    // The real call goes first, because the slider's id and box exist only once it has been
    // submitted; the result is held meanwhile and handed back unchanged.
    const bool changed = __real__ZN5ImGui9SliderIntEPKcPiiiS1_i(label, v, min, max, format, flags);
    recordLastItem(label);
    return changed;
}

bool __real__ZN5ImGui11SliderFloatEPKcPfffS1_i(const char* label, float* v, float min, float max,
                                               const char* format, int flags);
bool __wrap__ZN5ImGui11SliderFloatEPKcPfffS1_i(const char* label, float* v, float min, float max,
                                               const char* format, int flags) {
    const bool changed = __real__ZN5ImGui11SliderFloatEPKcPfffS1_i(label, v, min, max, format, flags);
    recordLastItem(label);
    return changed;
}

bool __real__ZN5ImGui8CheckboxEPKcPb(const char* label, bool* v);
bool __wrap__ZN5ImGui8CheckboxEPKcPb(const char* label, bool* v) {
    const bool pressed = __real__ZN5ImGui8CheckboxEPKcPb(label, v);
    recordLastItem(label);
    return pressed;
}

bool __real__ZN5ImGui10ColorEdit3EPKcPfi(const char* label, float* color, int flags);
bool __wrap__ZN5ImGui10ColorEdit3EPKcPfi(const char* label, float* color, int flags) {
    // The real colour edit puts its number fields, swatch and label into one group, so the last
    // item is the whole group and the record gets one box for them all.
    const bool changed = __real__ZN5ImGui10ColorEdit3EPKcPfi(label, color, flags);
    recordLastItem(label);
    return changed;
}

bool __real__ZN5ImGui17InputTextWithHintEPKcS1_PcmiPFiP26ImGuiInputTextCallbackDataEPv(
    const char* label, const char* hint, char* buffer, size_t size, int flags,
    ImGuiInputTextCallback callback, void* userData);
bool __wrap__ZN5ImGui17InputTextWithHintEPKcS1_PcmiPFiP26ImGuiInputTextCallbackDataEPv(
    const char* label, const char* hint, char* buffer, size_t size, int flags,
    ImGuiInputTextCallback callback, void* userData) {
    const bool edited = __real__ZN5ImGui17InputTextWithHintEPKcS1_PcmiPFiP26ImGuiInputTextCallbackDataEPv(
        label, hint, buffer, size, flags, callback, userData);
    recordLastItem(label);
    return edited;
}

bool __real__ZN5ImGui5ComboEPKcPiPKS1_ii(const char* label, int* current, const char* const items[],
                                         int count, int popupHeight);
bool __wrap__ZN5ImGui5ComboEPKcPiPKS1_ii(const char* label, int* current, const char* const items[],
                                         int count, int popupHeight) {
    // The face is read before the call because a pick in the open list writes *current during it,
    // while the preview of this frame still shows the old entry. With count 9, an index of -1 or 9
    // gives an empty face instead of reading outside items.
    RecordedItem item =
        measureAhead(label, ImGui::CalcItemWidth(), *current >= 0 && *current < count ? items[*current] : "");
    const bool changed = __real__ZN5ImGui5ComboEPKcPiPKS1_ii(label, current, items, count, popupHeight);
    uiRecord().items.push_back(std::move(item));
    return changed;
}

bool __real__ZN5ImGui9BeginMenuEPKcb(const char* label, bool enabled);
bool __wrap__ZN5ImGui9BeginMenuEPKcb(const char* label, bool enabled) {
    const ImGuiStyle& style = ImGui::GetStyle();
    // CalcTextSize with true as its third argument leaves out the text after ##, so a hidden id
    // part does not widen the box.
    RecordedItem item =
        measureAhead(label, ImGui::CalcTextSize(label, nullptr, true).x + style.ItemSpacing.x, "");
    const bool open = __real__ZN5ImGui9BeginMenuEPKcb(label, enabled);
    uiRecord().items.push_back(std::move(item));
    return open;
}
}

extern "C" {
bool __real__ZN5ImGui8MenuItemEPKcS1_bb(const char* label, const char* shortcut, bool selected, bool enabled);
bool __wrap__ZN5ImGui8MenuItemEPKcS1_bb(const char* label, const char* shortcut, bool selected,
                                        bool enabled) {
    const bool chosen = __real__ZN5ImGui8MenuItemEPKcS1_bb(label, shortcut, selected, enabled);
    recordLastItem(label);
    uiRecord().items.back().selected = selected; // the entry's check mark
    return chosen;
}
}

// The details window's typed fields.
extern "C" {
bool __real__ZN5ImGui8InputIntEPKcPiiii(const char* label, int* v, int step, int stepFast, int flags);
bool __wrap__ZN5ImGui8InputIntEPKcPiiii(const char* label, int* v, int step, int stepFast, int flags) {
    const bool changed = __real__ZN5ImGui8InputIntEPKcPiiii(label, v, step, stepFast, flags);
    recordLastItem(label);
    return changed;
}

bool __real__ZN5ImGui9InputInt2EPKcPii(const char* label, int* v, int flags);
bool __wrap__ZN5ImGui9InputInt2EPKcPii(const char* label, int* v, int flags) {
    // Both number fields lie in one group with a single box, so a test reaches the first number by
    // pressing near its left edge.
    const bool changed = __real__ZN5ImGui9InputInt2EPKcPii(label, v, flags);
    recordLastItem(label);
    return changed;
}

bool __real__ZN5ImGui10InputFloatEPKcPfffS1_i(const char* label, float* v, float step, float stepFast,
                                              const char* format, int flags);
bool __wrap__ZN5ImGui10InputFloatEPKcPfffS1_i(const char* label, float* v, float step, float stepFast,
                                              const char* format, int flags) {
    const bool changed = __real__ZN5ImGui10InputFloatEPKcPfffS1_i(label, v, step, stepFast, format, flags);
    recordLastItem(label);
    return changed;
}
}

extern "C" {
// A group's row in the items list: noted with whether it is drawn selected.
bool __real__ZN5ImGui10TreeNodeExEPKci(const char* label, int flags);
bool __wrap__ZN5ImGui10TreeNodeExEPKci(const char* label, int flags) {
    // An open node indents and pushes its id for its children, yet the last-item data still
    // describe the row itself, so recording after the call is right.
    const bool open = __real__ZN5ImGui10TreeNodeExEPKci(label, flags);
    recordLastItem(label);
    uiRecord().items.back().selected = (flags & ImGuiTreeNodeFlags_Selected) != 0;
    return open;
}
}
