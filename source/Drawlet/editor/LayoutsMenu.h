#pragma once
// The editor's "Layouts" menu and the popups it opens (a name to save as or rename to, the
// question before a delete, the choice for a layout made on another screen size).

class Drawlet;

void renderLayoutsMenu(Drawlet& plugin);  // inside the editor's menu bar, after "Settings"
void renderLayoutPopups(Drawlet& plugin); // in the editor window, after the menu bar
