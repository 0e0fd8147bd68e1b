#pragma once
// The inspector's screen anchor of the selected item: the nine canvas points as a 3 x 3 choice
// beside "None", and the item's offset from its point. A new anchor keeps the item where it
// stands (its offset is measured anew); a typed offset moves the item.

class Drawlet;
class PanelEditReport;
struct CanvasItem;

void renderAnchorRows(Drawlet& plugin, CanvasItem& item, PanelEditReport& edits);
