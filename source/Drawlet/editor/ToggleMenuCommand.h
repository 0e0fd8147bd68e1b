#pragma once
// The one spelling of the command that shows and hides the editor window.

#include <string>

#include "Drawlet/Drawlet.h"

// The console command that opens or closes the editor window: "togglemenu DrawletMenu".
inline std::string toggleMenuCommand(Drawlet& plugin) {
    return "togglemenu " + plugin.menuName();
}
