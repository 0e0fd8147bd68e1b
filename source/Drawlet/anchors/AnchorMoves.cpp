/*
 * Re-places anchored items when the screen size changes, and measures or sets an item's offset
 * from its anchor. Both kinds of move end in one helper that scales, shifts by whole pixels and
 * then applies the field ranges. Items without an anchor are left alone.
 */
#include "Drawlet/anchors/AnchorMoves.h"

#include <cmath>

#include "Drawlet/canvas/FieldRanges.h"
#include "Drawlet/canvas/ItemKinds.h"
#include "Drawlet/canvas/WrappingMath.h"
#include "Drawlet/layouts/ScreenFit.h"

namespace {
std::int32_t wholePixels(double distance) {
    return truncateToInt32(std::round(distance));
}
} // namespace

// Also keeps relayItem from dividing by a zero height.
bool sizesKnown(Vector2 from, Vector2 to) {
    return from.x > 0 && from.y > 0 && to.x > 0 && to.y > 0;
}

void scaleAndShift(CanvasItem& item, double ratio, PlanePoint shift) {
    // Scaling must come first: the shift is worked out for lengths already scaled about the
    // origin.
    if (ratio != 1.0) scaleItemLengths(item, ratio, ratio);
    moveItem(item, wholePixels(shift.x), wholePixels(shift.y));
    keepInFieldRanges(item);
}

bool relayItem(CanvasItem& item, Vector2 from, Vector2 to, AnchorScaling scaling) {
    if (item.screenAnchor == ScreenAnchor::None || !sizesKnown(from, to) || from == to) return false;
    // With ratio 2 and an anchor x going from 1000 to 3000, the shift is 1000: x 990 lands on
    // 2980, its gap of 10 now 20.
    const double ratio = scaling == AnchorScaling::ScreenHeight ? double(to.y) / from.y : 1.0;
    const Vector2 was = anchorPoint(item.screenAnchor, from);
    const Vector2 now = anchorPoint(item.screenAnchor, to);
    // p' = now + (p - was) * ratio, as a scale about the origin and a shift.
    scaleAndShift(item, ratio, {now.x - was.x * ratio, now.y - was.y * ratio});
    return true;
}

// Counts items relaid, even those whose rounded shift is zero.
std::size_t relayItems(const std::vector<std::shared_ptr<CanvasItem>>& items, Vector2 from, Vector2 to,
                       AnchorScaling scaling) {
    std::size_t moved = 0;
    for (const auto& item : items)
        if (relayItem(*item, from, to, scaling)) ++moved;
    return moved;
}

// An item without an area is treated as a zero-sized box at its first point.
HitArea anchorBounds(const CanvasItem& item, Vector2 canvasSize) {
    if (const std::optional<HitArea> area = itemArea(item, canvasSize)) return *area;
    Vector2 first{0, 0};
    // The list of points hands out the item's own, to be moved; here it is only read.
    visitKind(const_cast<CanvasItem&>(item), [&](auto& kind) {
        using Kind = std::remove_reference_t<decltype(kind)>;
        first = **KindTraits<Kind>::points(kind).begin();
    });
    return {double(first.x), double(first.y), double(first.x), double(first.y)};
}

std::optional<PlanePoint> anchorOffset(const CanvasItem& item, Vector2 canvasSize) {
    if (item.screenAnchor == ScreenAnchor::None) return std::nullopt;
    const PlanePoint own = boundsPoint(item.screenAnchor, anchorBounds(item, canvasSize));
    const Vector2 point = anchorPoint(item.screenAnchor, canvasSize);
    return PlanePoint{own.x - point.x, own.y - point.y};
}

// Shifts by the difference: from offset -20 to -50 moves the item by -30.
void moveToOffset(CanvasItem& item, PlanePoint offset, Vector2 canvasSize) {
    const std::optional<PlanePoint> now = anchorOffset(item, canvasSize);
    if (!now) return;
    scaleAndShift(item, 1.0, {offset.x - now->x, offset.y - now->y});
}
