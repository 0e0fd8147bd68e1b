/*
 * Folds two or three points into one box, with both overloads sharing one loop.
 */
#include "Drawlet/canvas/PointBounds.h"

#include <initializer_list>

namespace {
PointBounds boundsOf(Vector2 canvasSize, std::initializer_list<Vector2> points) {
    // Points beyond the canvas stop one side: on a 1920-wide canvas, x 2000 and 2100 give min
    // 1920, max 2100.
    PointBounds bounds{canvasSize, {0, 0}};
    for (const Vector2& p : points) {
        if (p.x < bounds.min.x) bounds.min.x = p.x;
        if (p.y < bounds.min.y) bounds.min.y = p.y;
        if (p.x > bounds.max.x) bounds.max.x = p.x;
        if (p.y > bounds.max.y) bounds.max.y = p.y;
    }
    return bounds;
}
} // namespace

PointBounds pointBounds(Vector2 canvasSize, Vector2 a, Vector2 b) {
    return boundsOf(canvasSize, {a, b});
}

PointBounds pointBounds(Vector2 canvasSize, Vector2 a, Vector2 b, Vector2 c) {
    return boundsOf(canvasSize, {a, b, c});
}
