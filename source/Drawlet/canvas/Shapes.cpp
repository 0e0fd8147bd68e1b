/*
 * Answers whether a canvas point hits an area, triangle, segment or turned rectangle, and converts
 * points between the canvas and a rectangle's unturned frame. The triangle test and the integer
 * area wrap at 32 bits, while the rest works in floating point. For a turned rectangle the point
 * is rotated back and compared with plain edges, and its bounding box takes the opposite path,
 * rotating the corners forward.
 */
#include "Drawlet/canvas/Shapes.h"

#include <algorithm>
#include <cmath>

#include "Drawlet/canvas/WrappingMath.h"

namespace {
// 1 when q lies on the positive side of the edge e -> f, 0 on the edge or the other side.
int side(Vector2 e, Vector2 f, POINT q) {
    const std::int32_t cross = wrappingSub(wrappingMul(wrappingSub(f.x, e.x), wrappingSub(q.y, e.y)),
                                           wrappingMul(wrappingSub(f.y, e.y), wrappingSub(q.x, e.x)));
    return cross > 0 ? 1 : 0;
}

struct Turn {
    double cosine, sine;
};

// Quarter turns exactly, so that a tile turned by one has its edges on whole pixels.
Turn turnOf(std::int32_t yaw) {
    // The mask also folds negative yaws into one turn: -16384 becomes 49152, the last entry of
    // quarters.
    const std::uint32_t step = static_cast<std::uint32_t>(yaw) & 0xFFFF; // whole turns dropped
    constexpr Turn quarters[] = {{1.0, 0.0}, {0.0, 1.0}, {-1.0, 0.0}, {0.0, -1.0}};
    if (step % 16384 == 0) return quarters[step / 16384];
    constexpr double radiansPerStep = 6.283185307179586 / 65536.0;
    return {std::cos(step * radiansPerStep), std::sin(step * radiansPerStep)};
}
} // namespace

bool HitArea::contains(POINT point) const {
    const double x = point.x;
    const double y = point.y;
    return !(x < left || x > right || y < top || y > bottom);
}

HitArea integerArea(Vector2 position, Vector2 size) {
    // A sum that wraps puts the far edge before the near one, and contains then rejects every
    // point.
    return {double(position.x), double(position.y), double(wrappingAdd(position.x, size.x)),
            double(wrappingAdd(position.y, size.y))};
}

HitArea floatArea(Vector2 position, float width, float height) {
    return {double(position.x), double(position.y), double(float(position.x) + width),
            double(float(position.y) + height)};
}

// Inside means the same side of p1-p2 and p2-p3 but the other side of p1-p3, which runs against
// the loop, so either winding works. With (0,0), (10,0), (0,10) and q (2,2) the sides are 1, 0 and
// 1: a hit.
bool insideTriangle(Vector2 p1, Vector2 p2, Vector2 p3, POINT q) {
    const int s = side(p1, p2, q);
    if (side(p1, p3, q) == s) return false;
    if (side(p2, p3, q) != s) return false;
    return true;
}

bool nearSegment(Vector2 a, Vector2 b, float width, POINT q) {
    const double ax = a.x, ay = a.y;
    const double dx = double(b.x) - ax, dy = double(b.y) - ay;
    const double length2 = dx * dx + dy * dy;
    // The clamp keeps the nearest point between a and b; without it the endless line would count.
    // When a equals b, t stays 0 and the distance is taken to that one point.
    const double t = length2 > 0 ? std::clamp(((q.x - ax) * dx + (q.y - ay) * dy) / length2, 0.0, 1.0) : 0.0;
    const double ex = ax + t * dx - q.x, ey = ay + t * dy - q.y;
    // Half the width, but at least 3 pixels: width 2 reaches 3, width 10 reaches 5.
    const double reach = std::max(3.0, double(width) * 0.5);
    return ex * ex + ey * ey <= reach * reach;
}

// The point turned back about the pivot lands in the unturned rectangle. An unturned one is
// tested as the plain area, so its edges stay exactly where a tile's are.
bool TurnedRect::contains(POINT q) const {
    if ((static_cast<std::uint32_t>(yaw) & 0xFFFF) == 0)
        return floatArea(position, width, height).contains(q);
    const PlanePoint local = toUnturned({double(q.x), double(q.y)});
    return local.x >= std::min(0.0, double(width)) && local.x <= std::max(0.0, double(width)) &&
           local.y >= std::min(0.0, double(height)) && local.y <= std::max(0.0, double(height));
}

PlanePoint TurnedRect::turned(double dx, double dy) const {
    const Turn turn = turnOf(yaw);
    return {dx * turn.cosine - dy * turn.sine, dx * turn.sine + dy * turn.cosine};
}

PlanePoint TurnedRect::toCanvas(double x, double y) const {
    const double pivotX = double(this->pivotX) * width, pivotY = double(this->pivotY) * height;
    // For a 40 x 20 rectangle at (100, 100) with pivot (0.5, 0.5) and yaw 16384, corner (0, 0) is
    // (-20, -10) from the pivot, turns to (10, -20) and lands at (130, 90).
    const PlanePoint d = turned(x - pivotX, y - pivotY);
    return {position.x + pivotX + d.x, position.y + pivotY + d.y};
}

PlanePoint TurnedRect::toUnturned(PlanePoint p) const {
    const Turn turn = turnOf(yaw);
    const double pivotX = double(this->pivotX) * width, pivotY = double(this->pivotY) * height;
    const double dx = p.x - position.x - pivotX, dy = p.y - position.y - pivotY;
    // The transposed rotation of turned(), hence its inverse; the signs of the sine terms in both
    // must change together.
    return {pivotX + dx * turn.cosine + dy * turn.sine, pivotY - dx * turn.sine + dy * turn.cosine};
}

HitArea TurnedRect::bounds() const {
    if ((static_cast<std::uint32_t>(yaw) & 0xFFFF) == 0) return floatArea(position, width, height);
    const double cornerX[] = {0.0, double(width), double(width), 0.0};
    const double cornerY[] = {0.0, 0.0, double(height), double(height)};
    HitArea area{};
    for (int i = 0; i < 4; ++i) {
        const PlanePoint corner = toCanvas(cornerX[i], cornerY[i]);
        // The first corner seeds the box; starting from zeros would stretch it to the canvas
        // origin.
        if (i == 0) area = {corner.x, corner.y, corner.x, corner.y};
        area.left = std::min(area.left, corner.x);
        area.top = std::min(area.top, corner.y);
        area.right = std::max(area.right, corner.x);
        area.bottom = std::max(area.bottom, corner.y);
    }
    return area;
}
