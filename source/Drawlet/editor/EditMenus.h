#pragma once
// The editor's menus over the editing operations: the "Edit" menu of the menu bar (undo, redo,
// hide, lock, the details window) and the right-click menu of an item's row.

#include <cstdint>

class Drawlet;

void renderEditMenu(Drawlet& plugin);                    // in the menu bar, after "Layouts"
void renderRowMenu(Drawlet& plugin, std::int32_t index); // right after the row is drawn
