/*
 * Chooses the text form a layout is saved in by trying it against the file limit, and words the
 * refusal when no form fits.
 */
#include "Drawlet/layouts/LayoutFileText.h"

#include "Drawlet/layouts/LayoutStore.h"

namespace {
std::string tooLarge(std::size_t bytes) {
    return "the layout takes " + std::to_string(bytes) + " bytes, more than the " +
           std::to_string(layoutFileLimit) + " a layout file may hold";
}
} // namespace

std::optional<std::string> layoutFileText(const Layout& layout, std::string& refusal) {
    std::string text = writeLayoutText(layout, true);
    if (text.size() <= layoutFileLimit) return text;
    text = writeLayoutText(layout, false);
    if (text.size() <= layoutFileLimit) return text;
    refusal = tooLarge(text.size());
    return std::nullopt;
}

std::string layoutSizeProblem(const Layout& layout) {
    // Measures the compact form, the last one layoutFileText tries, so both refuse the same
    // layouts.
    const std::size_t bytes = writeLayoutText(layout, false).size();
    return bytes <= layoutFileLimit ? "" : tooLarge(bytes);
}
