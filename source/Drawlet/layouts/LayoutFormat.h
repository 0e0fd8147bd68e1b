#pragma once
// The layout file: JSON text with a major version, the canvas size it was made on and one record
// per item (its kind and every saved field of the kind's description). Images are kept as their
// paths, never as pixels.
//
// Reading forgives what is safe to forgive (unknown fields, missing fields, out-of-range numbers,
// over-long texts, unknown kinds) and refuses the rest as a whole: nothing half-read ever reaches
// the item list.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Drawlet/canvas/CanvasItems.h"

constexpr int layoutFormatVersion = 1;

struct Layout {
    std::vector<std::shared_ptr<CanvasItem>> items; // layers equal to their indexes
    Vector2 canvasSize{0, 0};                       // the canvas it was made on; 0 x 0 when unknown
};

struct LayoutReading {
    std::optional<Layout> layout;   // empty when the text was refused
    std::string refusal;            // why, when refused: one short clause
    std::vector<std::string> notes; // what was forgiven and worth a console line (skipped kinds)
};

// pretty: indented for people who open the file; otherwise one compact line (the clipboard form).
std::string writeLayoutText(const Layout& layout, bool pretty);
LayoutReading readLayoutText(std::string_view text);
