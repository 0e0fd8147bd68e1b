#pragma once
// The editor's "View" menu: the preview of other screen sizes, and how the layout's anchored
// items take another size (their pixel sizes kept, or scaled with the screen's height).

class Drawlet;

void renderViewMenu(Drawlet& plugin); // in the menu bar, after "Live"
