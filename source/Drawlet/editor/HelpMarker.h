#pragma once
// The "(?)" marker beside a panel widget whose meaning is not plain from its label.

// Said under a slider's explanation: Dear ImGui lets a slider take a typed value.
constexpr const char* typedValueNote = "Ctrl+click the slider to type an exact value.";

// A greyed "(?)" that shows `text` wrapped in a tooltip while hovered, and `note` on a line of its
// own below it when given.
void helpMarker(const char* text, const char* note = nullptr);
