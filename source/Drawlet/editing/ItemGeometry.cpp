/*
 * Finds the area an item covers on the canvas, tests whether a point hits it and shifts it by an
 * integer step. Each of these tries the item's concrete kind through a chain of dynamic_casts and
 * stops at the first match, so a new kind needs a branch in both the area and the move chain;
 * without one it has no area and stays where it is. Lines and triangles are hit by their shape,
 * the rest by their area. Nothing is kept between calls.
 */
#include "Drawlet/editing/ItemGeometry.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "Drawlet/canvas/WrappingMath.h"

namespace {
HitArea box(Vector2 position, double width, double height) {
    return {double(position.x), double(position.y), position.x + width, position.y + height};
}

HitArea around(std::initializer_list<Vector2> points) {
    // Starting from the first point rather than from zero keeps the canvas origin out of the box,
    // and means the list must not be empty. The points may come in any order: (30, 5) and (10, 40)
    // give left 10, top 5, right 30, bottom 40.
    HitArea area{double(points.begin()->x), double(points.begin()->y), double(points.begin()->x),
                 double(points.begin()->y)};
    for (const Vector2& p : points) {
        area.left = std::min(area.left, double(p.x));
        area.top = std::min(area.top, double(p.y));
        area.right = std::max(area.right, double(p.x));
        area.bottom = std::max(area.bottom, double(p.y));
    }
    return area;
}

// A thin line is hard to hit exactly; a few pixels either side count.
bool nearLine(const CanvasDrawLine& line, POINT q) {
    const double ax = line.start.x, ay = line.start.y;
    const double dx = double(line.end.x) - ax, dy = double(line.end.y) - ay;
    const double length2 = dx * dx + dy * dy;
    // The nearest place on the segment, as a fraction from start to end. The clamp stops a point
    // beyond an end from hitting the line's extension, and a line of no length is measured from
    // its start instead of dividing by zero.
    const double t = length2 > 0 ? std::clamp(((q.x - ax) * dx + (q.y - ay) * dy) / length2, 0.0, 1.0) : 0.0;
    const double ex = ax + t * dx - q.x, ey = ay + t * dy - q.y;
    // Width 2 still reaches 3 pixels from the centre, width 10 reaches 5. The comparison below is
    // between squares, which saves a root.
    const double reach = std::max(3.0, double(line.width) * 0.5);
    return ex * ex + ey * ey <= reach * reach;
}

template <class Image> std::optional<HitArea> imageArea(const Image& item, double width, double height) {
    if (!item.loaded) return std::nullopt;
    return box(item.position, width, height);
}
} // namespace

std::optional<HitArea> visibleArea(const CanvasItem& item) {
    if (auto* string = dynamic_cast<const CanvasDrawString*>(&item))
        return box(string->position, string->textSize.x, string->textSize.y);
    if (auto* outlined = dynamic_cast<const CanvasDrawBox*>(&item))
        return box(outlined->position, outlined->size.x, outlined->size.y);
    if (auto* filled = dynamic_cast<const CanvasDrawFillBox*>(&item))
        return box(filled->position, filled->size.x, filled->size.y);
    if (auto* line = dynamic_cast<const CanvasDrawLine*>(&item)) return around({line->start, line->end});
    if (auto* rect = dynamic_cast<const CanvasDrawRect*>(&item)) return around({rect->start, rect->end});
    if (auto* triangle = dynamic_cast<const CanvasDrawFillTriangle*>(&item))
        return around({triangle->p1, triangle->p2, triangle->p3});
    // A texture's size follows from its scale: 64 by 32 at 0.5 covers 32 by 16. Tiles carry their
    // size in xl and yl.
    if (auto* texture = dynamic_cast<const CanvasDrawTexture*>(&item))
        return imageArea(*texture, double(texture->scale * texture->dimensions.x),
                         double(texture->scale * texture->dimensions.y));
    if (auto* tile = dynamic_cast<const CanvasDrawTile*>(&item)) return imageArea(*tile, tile->xl, tile->yl);
    if (auto* rotated = dynamic_cast<const CanvasDrawRotatedTile*>(&item))
        return imageArea(*rotated, rotated->xl, rotated->yl);
    return std::nullopt;
}

bool showsAt(const CanvasItem& item, POINT point) {
    if (auto* line = dynamic_cast<const CanvasDrawLine*>(&item)) return nearLine(*line, point);
    if (auto* triangle = dynamic_cast<const CanvasDrawFillTriangle*>(&item))
        return insideTriangle(triangle->p1, triangle->p2, triangle->p3, point);
    // No area means no hit, so an image that is not loaded cannot be picked.
    const std::optional<HitArea> area = visibleArea(item);
    return area && area->contains(point);
}

void moveItem(CanvasItem& item, std::int32_t dx, std::int32_t dy) {
    auto move = [&](std::initializer_list<Vector2*> points) {
        for (Vector2* point : points)
            *point = offsetPoint(*point, dx, dy);
    };
    if (auto* string = dynamic_cast<CanvasDrawString*>(&item)) return move({&string->position});
    if (auto* outlined = dynamic_cast<CanvasDrawBox*>(&item)) return move({&outlined->position});
    if (auto* filled = dynamic_cast<CanvasDrawFillBox*>(&item)) return move({&filled->position});
    // Both ends take the same step, so the line keeps its length and direction.
    if (auto* line = dynamic_cast<CanvasDrawLine*>(&item)) return move({&line->start, &line->end});
    if (auto* rect = dynamic_cast<CanvasDrawRect*>(&item)) return move({&rect->start, &rect->end});
    if (auto* triangle = dynamic_cast<CanvasDrawFillTriangle*>(&item))
        return move({&triangle->p1, &triangle->p2, &triangle->p3});
    if (auto* texture = dynamic_cast<CanvasDrawTexture*>(&item)) return move({&texture->position});
    if (auto* tile = dynamic_cast<CanvasDrawTile*>(&item)) return move({&tile->position});
    if (auto* rotated = dynamic_cast<CanvasDrawRotatedTile*>(&item)) return move({&rotated->position});
}
