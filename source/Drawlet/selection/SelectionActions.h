#pragma once
// The list operations on every selected item at once. Each runs the single item's operation per
// item inside one edit, so the history makes it one step and the console reads as it would item
// by item; afterwards the same items (or the copies) stay selected.

class Drawlet;

void removeSelection(Drawlet& plugin);
void copySelection(Drawlet& plugin); // the copies go on top and become the selection
void setSelectionHidden(Drawlet& plugin, bool hidden);
void setSelectionLocked(Drawlet& plugin, bool locked);
void moveSelectionLayers(Drawlet& plugin, bool up); // one layer each, their order kept
