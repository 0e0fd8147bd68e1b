/*
 * Measures text in the current font and shortens what is too wide, so the drawing function needs a
 * tooltip only when something was cut.
 */
#include "Drawlet/editor/FittedText.h"

#include <algorithm>
#include <cfloat>

std::string fittedText(const std::string& text, float room, bool& cut) {
    ImFont* font = ImGui::GetFont();
    const float size = ImGui::GetFontSize();
    const char* const begin = text.c_str();
    const char* const end = begin + text.size();
    cut = font->CalcTextSizeA(size, FLT_MAX, 0.0f, begin, end).x > room;
    if (!cut) return text;
    const char* ellipsis = "...";
    const float ellipsisWidth = font->CalcTextSizeA(size, FLT_MAX, 0.0f, ellipsis).x;
    const char* fits = begin;
    // The dots' width is set aside first: with 100 pixels of room and dots 12 wide, the text gets
    // 88. In room narrower than the dots, only the dots remain.
    font->CalcTextSizeA(size, std::max(0.0f, room - ellipsisWidth), 0.0f, begin, end, &fits);
    return std::string(begin, fits) + ellipsis;
}

void textFittedToLine(const ImVec4& color, const std::string& text) {
    bool cut = false;
    const std::string shown = fittedText(text, ImGui::GetContentRegionAvail().x, cut);
    ImGui::TextColored(color, "%s", shown.c_str());
    if (!cut || !ImGui::IsItemHovered()) return;
    ImGui::BeginTooltip();
    ImGui::TextUnformatted(text.c_str(), text.c_str() + text.size());
    ImGui::EndTooltip();
}
