#pragma once
// The text a layout is saved as, held to the size the store reads back: a file that could not
// be opened again would lose the layout at its next load.

#include <optional>
#include <string>

#include "Drawlet/layouts/LayoutFormat.h"

// Indented while that fits the file limit, else one compact line; empty when even that is
// larger, with why in `refusal`.
std::optional<std::string> layoutFileText(const Layout& layout, std::string& refusal);
// Empty when the layout can be saved, else why not (for an open or an import that leads to it).
std::string layoutSizeProblem(const Layout& layout);
