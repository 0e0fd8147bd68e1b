#pragma once
// Rows that several property panels share. Every widget edits its field in place.

#include "pluginsdk/ValueTypes.h"

// "Item Name : ", the "##name" field over the whole buffer, then an empty line.
void renderNameRows(char (&name)[100]);
// Two integer sliders, "<labelX>" and "<labelY>", over the point's x and y.
void renderPointSliders(const char* labelX, const char* labelY, Vector2& point, int minX, int maxX, int minY,
                        int maxY);
// The "Color" editor followed by its three float values on one line.
void renderColorRows(float (&color)[3]);
