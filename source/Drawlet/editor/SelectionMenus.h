#pragma once
// The selection's menu entries: align and distribute in the Edit menu, and the canvas's
// right-click menu (opened by a right click on the canvas while the editor is open) that holds
// the selection's operations and the same align and distribute entries.

class Drawlet;

void renderArrangeItems(Drawlet& plugin); // Align and Distribute, as menu entries
void renderCanvasMenu(Drawlet& plugin);   // every frame the editor is open, outside its window
