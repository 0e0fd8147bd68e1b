#pragma once

#include <cstdint>

// Kind chosen in the editor's "Items" combo; kept for the life of the library.
extern std::int32_t selectedKindIndex;

// Names the panel edit under way (an undo step says "Undo <what>"); unnamed edits are "Edit".
void namePanelEdit(const char* what);
