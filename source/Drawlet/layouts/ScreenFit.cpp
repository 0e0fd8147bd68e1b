/*
 * Rescales the screen lengths of canvas items. Each field of an item's kind is visited through its
 * description, and the field's type picks the fitField overload while its FitRule picks the ratio;
 * fields of other types fall to the empty template and stay as they are.
 */
#include "Drawlet/layouts/ScreenFit.h"

#include <algorithm>
#include <cmath>

#include "Drawlet/canvas/ItemFields.h"

namespace {
struct Ratios {
    double x, y;
};

// Clamping before the conversion keeps a huge product from overflowing the integer. Halves round
// away from zero: 5 at ratio 0.5 is 2.5 and becomes 3.
std::int32_t scaled(std::int32_t value, double ratio) {
    return static_cast<std::int32_t>(
        std::lround(std::clamp(value * ratio, fieldRanges::canvasMin, fieldRanges::canvasMax)));
}

void fitField(Vector2& point, FitRule fit, Ratios ratios) {
    if (fit != FitRule::Scale) return;
    point = {scaled(point.x, ratios.x), scaled(point.y, ratios.y)};
}

void fitField(float& value, FitRule fit, Ratios ratios) {
    if (fit == FitRule::ScaleX) value = static_cast<float>(value * ratios.x);
    if (fit == FitRule::ScaleY) value = static_cast<float>(value * ratios.y);
    if (fit == FitRule::Uniform) value = static_cast<float>(value * std::min(ratios.x, ratios.y));
}

// No other field type is a length on the screen.
template <class T> void fitField(T&, FitRule, Ratios) {}
} // namespace

void scaleItemLengths(CanvasItem& item, double xRatio, double yRatio) {
    const Ratios ratios{xRatio, yRatio};
    visitKind(item, [&](auto& typed) {
        using Kind = std::remove_reference_t<decltype(typed)>;
        ItemFields<Kind>::forEachField(
            [&](const FieldInfo& info, auto member) { fitField(typed.*member, info.fit, ratios); });
    });
}

void fitItemsToScreen(std::vector<std::shared_ptr<CanvasItem>>& items, Vector2 madeOn, Vector2 shownOn) {
    // A canvas size without area gives no usable ratio, so the items keep their lengths.
    if (madeOn.x <= 0 || madeOn.y <= 0 || shownOn.x <= 0 || shownOn.y <= 0) return;
    for (auto& item : items)
        scaleItemLengths(*item, double(shownOn.x) / madeOn.x, double(shownOn.y) / madeOn.y);
}
