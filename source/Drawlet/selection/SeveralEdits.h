#pragma once
// Editing several items through the primary one's panel or inspector. The panels edit the primary
// in place; the change it took is then made on the other selected items: on those of its kind every
// value it changed, on items of another kind the values all kinds share (colour and opacity, and
// the position's move). It happens inside the panel's edit, so it is the same undo step.

#include <vector>

class Drawlet;
struct CanvasItem;

// Where in the primary's record a value (a number, a point's coordinate, a colour's channel, a
// text) differs from the same value of another selected item of its kind: the panels show those as
// mixed until they are edited; each once, in address order (std::less). Empty with one item selected.
std::vector<const void*> mixedValues(Drawlet& plugin);
// `before` is the primary as it stood before the edit, a record of its kind.
void spreadEdit(Drawlet& plugin, const CanvasItem& before);
