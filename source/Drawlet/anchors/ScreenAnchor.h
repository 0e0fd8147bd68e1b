#pragma once
// The nine points of the canvas an item can be anchored to (corners, edge middles, centre), and
// how a layout's anchored items take a change of screen size. An anchored item keeps its offset
// from its point: the point of its bounds that matches the anchor (its bottom-right corner for
// the bottom-right anchor, its centre for the centre) stays that far from the canvas's point.

#include <cstdint>
#include <optional>
#include <string_view>

#include "Drawlet/canvas/Shapes.h"
#include "pluginsdk/ValueTypes.h"

enum class ScreenAnchor : std::uint8_t {
    None, // the item keeps its pixels whatever the screen: every layout's items before anchors
    TopLeft,
    Top,
    TopRight,
    Left,
    Centre,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};
constexpr int anchorPointCount = 9;

// What a change of screen size does to the sizes of a layout's anchored items.
enum class AnchorScaling : std::uint8_t {
    KeepPixels,  // sizes stay; only the offsets' anchors move
    ScreenHeight // sizes and offsets follow newHeight / oldHeight
};

// The anchor in that column (0 left, 1 middle, 2 right) and row (0 top, 1 middle, 2 bottom).
ScreenAnchor anchorAt(int column, int row);
int anchorColumn(ScreenAnchor anchor); // of an anchor other than None
int anchorRow(ScreenAnchor anchor);

// The anchor's point on a canvas of that size, in whole pixels (a middle is the size halved
// down), so a change of size moves an offset by whole pixels and two changes undo each other.
Vector2 anchorPoint(ScreenAnchor anchor, Vector2 canvasSize);
PlanePoint boundsPoint(ScreenAnchor anchor, const HitArea& bounds); // the bounds' matching point
// The anchor whose canvas point lies nearest to the bounds' matching point.
ScreenAnchor nearestAnchor(const HitArea& bounds, Vector2 canvasSize);

// Their names in a layout file ("bottomRight", "height"), and back.
const char* anchorKey(ScreenAnchor anchor);
std::optional<ScreenAnchor> anchorOfKey(std::string_view key);
const char* scalingKey(AnchorScaling scaling);
std::optional<AnchorScaling> scalingOfKey(std::string_view key);
