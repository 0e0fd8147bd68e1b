#pragma once
// The "(?)" marker beside a panel widget whose meaning is not plain from its label.

// A greyed "(?)" that shows `text` wrapped in a tooltip while hovered.
void helpMarker(const char* text);
