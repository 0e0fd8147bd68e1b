#pragma once
// Whole item records through the field descriptions: copies that take every field (not only the
// ones a user's "Copy" takes) and field-by-field comparison. The undo history keeps such copies,
// and the editor compares against one to notice its panels' edits.

#include <memory>

#include "Drawlet/canvas/CanvasItems.h"

std::shared_ptr<CanvasItem> cloneItem(const CanvasItem& item); // every described field, kind and layer
bool sameFields(const CanvasItem& a, const CanvasItem& b);     // same kind and every described field equal
// Writes every described field of `from` into `to`; false (nothing written) when the kinds differ.
bool assignFields(CanvasItem& to, const CanvasItem& from);
