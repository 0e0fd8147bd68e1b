#pragma once

// A greyed "(?)" that shows `text` wrapped in a tooltip while hovered.
void helpMarker(const char* text);
