#include "Drawlet/editor/EditorWindow.h"

#include "Drawlet/Drawlet.h"

std::int32_t selectedKindIndex = 0;

void Drawlet::renderWindow() {}

void Drawlet::renderItemList() {}

void Drawlet::renderItemDetails() {}
