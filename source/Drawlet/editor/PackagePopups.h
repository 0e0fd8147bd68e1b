#pragma once
// The "Layouts" menu's entries for layout packages and missing images, and the popups they open:
// the package file to export to or import from (a path field, filled with the data folder's
// "packages" folder), and the folder to look for missing images in. The missing images are also
// offered on their own when a layout or an import arrives without them.

class Drawlet;

void renderPackageMenuItems(Drawlet& plugin); // inside the "Layouts" menu
void renderPackagePopups(Drawlet& plugin);    // in the editor window, after the menu bar
