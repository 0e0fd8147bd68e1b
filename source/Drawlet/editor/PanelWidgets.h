#pragma once
// Rows that several property panels share. Every widget edits its field in place.

#include <cstdint>
#include <vector>

#include "Drawlet/canvas/ItemFields.h"
#include "pluginsdk/ValueTypes.h"

// The values the widgets below show as mixed ("--") until edited: where several selected items
// differ (SeveralEdits). Set for the panel being drawn, empty otherwise.
void showMixedValues(std::vector<const void*> values);
bool isMixedValue(const void* value); // one of those

// "Item Name : ", the "##name" field over the whole buffer, then an empty line.
void renderNameRows(char (&name)[100]);
// Two integer sliders, "<labelX>" and "<labelY>", over the point's x and y.
void renderPointSliders(const char* labelX, const char* labelY, Vector2& point, int minX, int maxX, int minY,
                        int maxY);
// The "Color" editor followed by its three float values on one line.
void renderColorRows(float (&color)[3]);
// A check box over the flag, drawn as mixed where the selected items differ.
void renderCheckbox(const char* label, bool& value);
// A slider over the field's whole range, as its description gives it.
void renderFieldSlider(const char* label, float& value, const FieldInfo& field);
void renderFieldSlider(const char* label, std::int32_t& value, const FieldInfo& field);
