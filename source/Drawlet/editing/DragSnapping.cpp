/*
 * Adjusts a dragged item's travel or a pulled grip so that it lines up with nearby edges, centres
 * or the grid. Each frame, beginFrame must come first, as it clears the guides; place or placeGrip
 * then marks the frame as dragging and adds a guide per snapped axis, and draw shows the result.
 * The sorted target lists are kept from frame to frame while steps keep coming for the same item,
 * and are rebuilt after a frame without one.
 */
#include "Drawlet/editing/DragSnapping.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "Drawlet/canvas/ItemKinds.h"
#include "Drawlet/canvas/WrappingMath.h"

namespace {
struct AxisSnap {
    std::int32_t offset = 0;
    std::optional<std::int32_t> guide;
};

// The nearest of the item's three lines (low edge, centre, high edge) to any target, if within
// reach. The targets are sorted, so only those within reach of each line are looked at.
AxisSnap snapAxis(double low, double high, const std::vector<double>& targets) {
    const double own[] = {low, (low + high) * 0.5, high};
    constexpr double reach = snapDistance + 0.5;
    AxisSnap best;
    // Only a strictly smaller distance replaces the best, so the limit itself is out of reach and
    // ties keep the earlier find. With low 95, high 135 and targets 100 and 118, the low edge is 5
    // away and the centre 3, giving offset 3 and guide 118.
    double bestDistance = reach;
    for (double line : own)
        for (auto target = std::lower_bound(targets.begin(), targets.end(), line - reach);
             target != targets.end() && *target < line + reach; ++target) {
            const double distance = std::fabs(*target - line);
            if (distance < bestDistance) {
                bestDistance = distance;
                // Centres can lie on half pixels, so the offset and the guide are each rounded to
                // a whole pixel.
                best.offset = static_cast<std::int32_t>(std::lround(*target - line));
                best.guide = static_cast<std::int32_t>(std::lround(*target));
            }
        }
    return best;
}

// The shift that takes low to the nearest grid line: low 13 on a grid of 8 gives 16, so 3. The
// grid must not be 0; place checks that before calling.
std::int32_t gridOffset(double low, std::int32_t grid) {
    return static_cast<std::int32_t>(std::lround(std::round(low / grid) * grid - low));
}
} // namespace

void DragSnapping::beginFrame(const std::vector<std::shared_ptr<CanvasItem>>& items, Vector2 canvasSize,
                              std::int32_t grid, bool free) {
    // dragging_ still tells of the previous frame here, so this test has to come before the reset
    // below.
    if (!dragging_ || &items != items_) targetsFor_ = nullptr; // a new drag finds its targets anew
    items_ = &items;
    canvasSize_ = canvasSize;
    grid_ = grid;
    free_ = free;
    dragging_ = false;
    guides_.clear();
}

void DragSnapping::collectTargets(const CanvasItem& dragged) {
    targetsFor_ = &dragged;
    targets_.x = {0.0, canvasSize_.x * 0.5, double(canvasSize_.x)};
    targets_.y = {0.0, canvasSize_.y * 0.5, double(canvasSize_.y)};
    for (const auto& item : *items_) {
        // The dragged item is left out, or it would snap to the place it already has.
        if (item.get() == &dragged || item->hidden) continue;
        const std::optional<HitArea> area = itemArea(*item, canvasSize_);
        if (!area) continue;
        targets_.x.insert(targets_.x.end(), {area->left, (area->left + area->right) * 0.5, area->right});
        targets_.y.insert(targets_.y.end(), {area->top, (area->top + area->bottom) * 0.5, area->bottom});
    }
    // snapAxis finds its starting target by binary search, which needs ascending order.
    std::sort(targets_.x.begin(), targets_.x.end());
    std::sort(targets_.y.begin(), targets_.y.end());
}

Vector2 DragSnapping::place(const CanvasItem& item, Vector2 applied, Vector2 travel) {
    dragging_ = true;
    if (free_ || items_ == nullptr) return travel;
    const std::optional<HitArea> now = itemArea(item, canvasSize_);
    if (!now) return travel;
    // The item already stands at applied, so only the difference to travel is added to its area.
    // With applied 17, travel 20 and left edge 97, the edge would stand at 100; a target at 103
    // makes the result 23. The offset goes onto the cursor's own travel, so earlier snaps don't
    // add up and the item comes free once the cursor leaves the reach.
    if (targetsFor_ != &item) collectTargets(item);
    // Where the item would stand with the cursor's travel alone.
    const double dx = double(travel.x) - applied.x;
    const double dy = double(travel.y) - applied.y;
    const AxisSnap x = snapAxis(now->left + dx, now->right + dx, targets_.x);
    const AxisSnap y = snapAxis(now->top + dy, now->bottom + dy, targets_.y);
    Vector2 placed = travel;
    if (x.guide) {
        placed.x = wrappingAdd(travel.x, x.offset);
        guides_.push_back({true, *x.guide});
    } else if (grid_ > 0) {
        placed.x = wrappingAdd(travel.x, gridOffset(now->left + dx, grid_));
    }
    if (y.guide) {
        placed.y = wrappingAdd(travel.y, y.offset);
        guides_.push_back({false, *y.guide});
    } else if (grid_ > 0) {
        placed.y = wrappingAdd(travel.y, gridOffset(now->top + dy, grid_));
    }
    return placed;
}

double DragSnapping::placeLine(double line, const std::vector<double>& targets, bool vertical) {
    // A grip has no extent, so the same line serves as low edge, centre and high edge.
    const AxisSnap snap = snapAxis(line, line, targets);
    if (snap.guide) {
        guides_.push_back({vertical, *snap.guide});
        return line + snap.offset;
    }
    return grid_ > 0 ? std::round(line / grid_) * grid_ : line;
}

PlanePoint DragSnapping::placeGrip(const CanvasItem& item, PlanePoint to, bool alongX, bool alongY) {
    dragging_ = true;
    if (free_ || items_ == nullptr) return to;
    if (targetsFor_ != &item) collectTargets(item);
    return {alongX ? placeLine(to.x, targets_.x, true) : to.x,
            alongY ? placeLine(to.y, targets_.y, false) : to.y};
}

void DragSnapping::draw(CanvasWrapper& canvas) const {
    if (!dragging_) return;
    if (grid_ > 0 && !free_) {
        canvas.SetColor(255, 255, 255, 40);
        // The positive grid checked above is also what lets these loops end.
        for (std::int32_t x = grid_; x < canvasSize_.x; x += grid_)
            canvas.DrawLine({x, 0}, {x, canvasSize_.y}, 1.0f);
        for (std::int32_t y = grid_; y < canvasSize_.y; y += grid_)
            canvas.DrawLine({0, y}, {canvasSize_.x, y}, 1.0f);
    }
    if (guides_.empty()) return;
    canvas.SetColor(255, 0, 255, 255);
    for (const SnapGuide& guide : guides_)
        canvas.DrawLine(guide.vertical ? Vector2{guide.at, 0} : Vector2{0, guide.at},
                        guide.vertical ? Vector2{guide.at, canvasSize_.y} : Vector2{canvasSize_.x, guide.at},
                        1.0f);
}
