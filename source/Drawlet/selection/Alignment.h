#pragma once
// Lining the selected items up: their boxes' edges or centres to the selection's bounds (to the
// canvas when one item is selected), or spread with equal gaps between them. Locked items and
// items that draw nothing yet stay where they are. Each is one undo step.

class Drawlet;

enum class AlignEdge { Left, Centres, Right, Top, Middles, Bottom };

void alignSelection(Drawlet& plugin, AlignEdge edge);
void distributeSelection(Drawlet& plugin, bool horizontally); // three items at least
