#pragma once
// The editor window's state that lives as long as the library, as the host's other plugins
// expect of the kind chooser.

#include <cstdint>

// Kind chosen in the editor's "Items" combo; kept for the life of the library.
extern std::int32_t selectedKindIndex;
