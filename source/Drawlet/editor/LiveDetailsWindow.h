#pragma once
// The editor's controls for live data, kept out of the item panels: the "Live" menu of the menu
// bar, the live entries of a row's right-click menu, the details window (the selected item's
// live text, colour rules and condition, the variables it uses with their values now, and the
// layout's test values), and the reason shown over the row of an item its condition hides.
// Each change is one undo step and autosaves, as a panel's edit is.

#include <cstdint>

class Drawlet;

void renderLiveMenu(Drawlet& plugin);                           // in the menu bar, after "Edit"
void renderLiveRowEntries(Drawlet& plugin, std::int32_t index); // inside the row's right-click menu
void renderLiveRowTooltip(Drawlet& plugin, std::int32_t index); // right after the row is drawn
void renderLiveDetailsWindow(Drawlet& plugin);                      // after the editor window, while it is open
