#pragma once
// What the wrapped Dear ImGui widgets drew in one frame, in drawing order. Filled by the
// wrappers in ImGuiWrappers.cpp (the test binary is linked with -Wl,--wrap on those functions).

#include <imgui.h>
#include <string>
#include <vector>

struct RecordedItem {
    std::string label;     // as passed to the widget, any "##" part included
    ImGuiID id = 0;        // the item's id in its window's id scope
    ImVec2 min, max;       // the item's rectangle in screen pixels
    std::string window;    // name of the window it was drawn in ("Parent/Child_1234ABCD" for children)
    bool selected = false; // a selectable drawn highlighted
    std::string face;      // the text a combo box shows while closed
};

struct ShownText {
    std::string text;   // Text, TextColored, TextDisabled as formatted; a selectable's visible label
    std::string window; // name of the window it was drawn in
    ImVec4 color;       // the colour it was drawn in
};

struct UiRecord {
    std::vector<RecordedItem> items;
    std::vector<ShownText> texts;
};

UiRecord& uiRecord(); // the frame being drawn; the driver clears it when a frame starts
