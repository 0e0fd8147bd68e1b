/*
 * Treats the anchors as a 3 x 3 grid and turns a column and row into a point of the canvas or of
 * an item's bounds. nearestAnchor compares those two points for each anchor, and the key functions
 * translate anchors and scaling rules to and from text. The arithmetic rests on the enum's order:
 * None at 0, then the nine anchors row by row.
 */
#include "Drawlet/anchors/ScreenAnchor.h"

#include <cmath>
#include <limits>

namespace {
// In the enum's order without None, since placeOf indexes it.
const char* const anchorKeys[anchorPointCount] = {"topLeft", "top",        "topRight", "left",       "centre",
                                                  "right",   "bottomLeft", "bottom",   "bottomRight"};

// None gives -1, no valid index, so it must be ruled out first.
int placeOf(ScreenAnchor anchor) {
    return static_cast<int>(anchor) - 1;
}

double along(int third, double low, double high) {
    return third == 0 ? low : third == 1 ? (low + high) * 0.5 : high;
}
} // namespace

ScreenAnchor anchorAt(int column, int row) {
    // Column 2, row 1 gives 1 + 3 + 2 = 6, Right; back again, place 5 gives 5 % 3 = 2 and 5 / 3 =
    // 1.
    return static_cast<ScreenAnchor>(1 + row * 3 + column);
}

int anchorColumn(ScreenAnchor anchor) {
    return placeOf(anchor) % 3;
}

int anchorRow(ScreenAnchor anchor) {
    return placeOf(anchor) / 3;
}

Vector2 anchorPoint(ScreenAnchor anchor, Vector2 canvasSize) {
    if (anchor == ScreenAnchor::None) return {0, 0};
    auto third = [](int place, std::int32_t size) { return place == 0 ? 0 : place == 1 ? size / 2 : size; };
    return {third(anchorColumn(anchor), canvasSize.x), third(anchorRow(anchor), canvasSize.y)};
}

PlanePoint boundsPoint(ScreenAnchor anchor, const HitArea& bounds) {
    if (anchor == ScreenAnchor::None) return {bounds.left, bounds.top};
    return {along(anchorColumn(anchor), bounds.left, bounds.right),
            along(anchorRow(anchor), bounds.top, bounds.bottom)};
}

ScreenAnchor nearestAnchor(const HitArea& bounds, Vector2 canvasSize) {
    ScreenAnchor nearest = ScreenAnchor::TopLeft;
    double best = std::numeric_limits<double>::max();
    for (int place = 0; place < anchorPointCount; ++place) {
        const ScreenAnchor anchor = anchorAt(place % 3, place / 3);
        const Vector2 point = anchorPoint(anchor, canvasSize);
        const PlanePoint own = boundsPoint(anchor, bounds);
        // Each anchor is measured from its own point of the bounds: on 1920 x 1080, a box from
        // (1800, 980) to (1900, 1060) is hypot(20, 20), about 28, from BottomRight.
        const double distance = std::hypot(own.x - point.x, own.y - point.y);
        if (distance < best) { // the first of equals, reading from the top-left
            best = distance;
            nearest = anchor;
        }
    }
    return nearest;
}

const char* anchorKey(ScreenAnchor anchor) {
    return anchor == ScreenAnchor::None ? "none" : anchorKeys[placeOf(anchor)];
}

std::optional<ScreenAnchor> anchorOfKey(std::string_view key) {
    if (key == "none") return ScreenAnchor::None;
    for (int place = 0; place < anchorPointCount; ++place)
        if (key == anchorKeys[place]) return anchorAt(place % 3, place / 3);
    // Unknown text stays distinct from "none", which is a valid answer.
    return std::nullopt;
}

const char* scalingKey(AnchorScaling scaling) {
    return scaling == AnchorScaling::ScreenHeight ? "height" : "pixels";
}

std::optional<AnchorScaling> scalingOfKey(std::string_view key) {
    if (key == "pixels") return AnchorScaling::KeepPixels;
    if (key == "height") return AnchorScaling::ScreenHeight;
    return std::nullopt;
}
