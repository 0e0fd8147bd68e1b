#pragma once

#include <cstdint>

// Kind chosen in the editor's "Items" combo; kept for the life of the library.
extern std::int32_t selectedKindIndex;
