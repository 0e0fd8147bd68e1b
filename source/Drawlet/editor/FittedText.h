#pragma once
// Texts that may be wider than the room they are drawn in (a file name, a load failure's reason):
// cut at a character with "..." after it, and shown whole in a tooltip while hovered.

#include <imgui.h>
#include <string>

// The text as it fits `room` pixels in the current font; `cut` tells whether it had to be cut.
std::string fittedText(const std::string& text, float room, bool& cut);

// Draws the text in `color` in the room left on the current line, cut to fit.
void textFittedToLine(const ImVec4& color, const std::string& text);
