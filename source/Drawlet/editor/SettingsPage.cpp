#include "Drawlet/editor/SettingsPage.h"

#include "Drawlet/Drawlet.h"

char keyBindText[200] = "F5";

void Drawlet::renderSettings() {}
