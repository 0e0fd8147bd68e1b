#include "Drawlet/canvas/PointBounds.h"

#include <initializer_list>

namespace {
PointBounds boundsOf(std::initializer_list<Vector2> points) {
    PointBounds bounds{{1920, 1080}, {0, 0}};
    for (const Vector2& p : points) {
        if (p.x < bounds.min.x) bounds.min.x = p.x;
        if (p.y < bounds.min.y) bounds.min.y = p.y;
        if (p.x > bounds.max.x) bounds.max.x = p.x;
        if (p.y > bounds.max.y) bounds.max.y = p.y;
    }
    return bounds;
}
} // namespace

PointBounds pointBounds(Vector2 a, Vector2 b) {
    return boundsOf({a, b});
}

PointBounds pointBounds(Vector2 a, Vector2 b, Vector2 c) {
    return boundsOf({a, b, c});
}
