// Each wrapper runs the real Dear ImGui function and then notes the item it made, so tests can
// find widgets by label. Only calls from other object files are wrapped (the linker's --wrap),
// so Dear ImGui's own inner calls are not recorded. To follow another widget, add its mangled
// name to UI_WRAPPED_IMGUI_FUNCTIONS in CMakeLists.txt and a wrapper here.

#include <cstdarg>
#include <cstdio>
#include <imgui.h>
#include <imgui_internal.h>
#include <string>

#include "support/UiRecord.h"

UiRecord& uiRecord() {
    static UiRecord record;
    return record;
}

namespace {
std::string visiblePart(const char* label) {
    return std::string(label, ImGui::FindRenderedTextEnd(label));
}

void recordLastItem(const char* label, bool selected = false) {
    uiRecord().items.push_back({label, ImGui::GetItemID(), ImGui::GetItemRectMin(), ImGui::GetItemRectMax(),
                                ImGui::GetCurrentWindow()->Name, selected, ""});
}

void recordText(std::string text, const ImVec4& color) {
    uiRecord().texts.push_back({std::move(text), ImGui::GetCurrentWindow()->Name, color});
}

std::string formatted(const char* format, va_list args) {
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.pop_back();
    return text;
}
} // namespace

extern "C" {
// ImGui::Button(const char*, const ImVec2&)
bool __real__ZN5ImGui6ButtonEPKcRK6ImVec2(const char* label, const ImVec2& size);
bool __wrap__ZN5ImGui6ButtonEPKcRK6ImVec2(const char* label, const ImVec2& size) {
    const bool pressed = __real__ZN5ImGui6ButtonEPKcRK6ImVec2(label, size);
    recordLastItem(label);
    return pressed;
}

// ImGui::Selectable(const char*, bool, ImGuiSelectableFlags, const ImVec2&)
bool __real__ZN5ImGui10SelectableEPKcbiRK6ImVec2(const char* label, bool selected, int flags,
                                                 const ImVec2& size);
bool __wrap__ZN5ImGui10SelectableEPKcbiRK6ImVec2(const char* label, bool selected, int flags,
                                                 const ImVec2& size) {
    const bool pressed = __real__ZN5ImGui10SelectableEPKcbiRK6ImVec2(label, selected, flags, size);
    recordLastItem(label, selected);
    // An unlabelled selectable shows nothing; the text drawn over it is recorded on its own.
    if (const std::string visible = visiblePart(label); !visible.empty())
        recordText(visible, ImGui::GetStyleColorVec4(ImGuiCol_Text));
    return pressed;
}

// ImGui::BeginCombo(const char*, const char*, ImGuiComboFlags). An open combo begins its popup
// window, which takes over the last-item data, so the box is measured before the call.
bool __real__ZN5ImGui10BeginComboEPKcS1_i(const char* label, const char* face, int flags);
bool __wrap__ZN5ImGui10BeginComboEPKcS1_i(const char* label, const char* face, int flags) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    const ImVec2 min = window->DC.CursorPos;
    const ImVec2 max(min.x + ImGui::CalcItemWidth(), min.y + ImGui::GetFrameHeight());
    RecordedItem item{label, window->GetID(label), min, max, window->Name, false, face ? face : ""};
    const bool open = __real__ZN5ImGui10BeginComboEPKcS1_i(label, face, flags);
    uiRecord().items.push_back(std::move(item));
    return open;
}

// ImGui::InputText(const char*, char*, size_t, ImGuiInputTextFlags, ImGuiInputTextCallback, void*)
bool __real__ZN5ImGui9InputTextEPKcPcmiPFiP26ImGuiInputTextCallbackDataEPv(const char* label, char* buffer,
                                                                           size_t size, int flags,
                                                                           ImGuiInputTextCallback callback,
                                                                           void* userData);
bool __wrap__ZN5ImGui9InputTextEPKcPcmiPFiP26ImGuiInputTextCallbackDataEPv(const char* label, char* buffer,
                                                                           size_t size, int flags,
                                                                           ImGuiInputTextCallback callback,
                                                                           void* userData) {
    const bool edited = __real__ZN5ImGui9InputTextEPKcPcmiPFiP26ImGuiInputTextCallbackDataEPv(
        label, buffer, size, flags, callback, userData);
    recordLastItem(label);
    return edited;
}

// The text family is variadic: the wrappers format once and draw through the va_list forms.
void __wrap__ZN5ImGui4TextEPKcz(const char* format, ...) {
    va_list args;
    va_start(args, format);
    recordText(formatted(format, args), ImGui::GetStyleColorVec4(ImGuiCol_Text));
    va_end(args);
    va_start(args, format);
    ImGui::TextV(format, args);
    va_end(args);
}

void __wrap__ZN5ImGui11TextColoredERK6ImVec4PKcz(const ImVec4& color, const char* format, ...) {
    va_list args;
    va_start(args, format);
    recordText(formatted(format, args), color);
    va_end(args);
    va_start(args, format);
    ImGui::TextColoredV(color, format, args);
    va_end(args);
}

void __wrap__ZN5ImGui12TextDisabledEPKcz(const char* format, ...) {
    va_list args;
    va_start(args, format);
    recordText(formatted(format, args), ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    va_end(args);
    va_start(args, format);
    ImGui::TextDisabledV(format, args);
    va_end(args);
}

// ImGui::TextUnformatted(const char*, const char*): the text as it is, never a format.
void __real__ZN5ImGui15TextUnformattedEPKcS1_(const char* text, const char* textEnd);
void __wrap__ZN5ImGui15TextUnformattedEPKcS1_(const char* text, const char* textEnd) {
    __real__ZN5ImGui15TextUnformattedEPKcS1_(text, textEnd);
    recordText(textEnd != nullptr ? std::string(text, textEnd) : std::string(text),
               ImGui::GetStyleColorVec4(ImGuiCol_Text));
}
}
