/*
 * Moves the selected items along one axis, by whole pixels, to line up or to space out. Both
 * operations first take a snapshot of the movable items and their boxes, compute every distance
 * from those boxes, then move the items and report a single change. The boxes are not measured
 * again after a move, so the arithmetic rests on the layout as it was at the start.
 */
#include "Drawlet/selection/Alignment.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Drawlet/Drawlet.h"
#include "Drawlet/canvas/ItemKinds.h"
#include "Drawlet/selection/ItemSelection.h"

namespace {
// The pointer is borrowed from the canvas list and serves only within one operation.
struct Placed {
    CanvasItem* item;
    HitArea area;
};

std::vector<Placed> movableSelection(Drawlet& plugin) {
    std::vector<Placed> found;
    // The selection lists only indexes it has just checked against the canvas items, so the
    // subscript below stays in range.
    for (std::int32_t index : plugin.selection->indexes()) {
        CanvasItem& item = *plugin.canvasItems[static_cast<std::size_t>(index)];
        if (item.locked) continue;
        if (const std::optional<HitArea> area = itemArea(item, plugin.canvasSize.seen()))
            found.push_back({&item, *area});
    }
    return found;
}

// The low edge, the centre or the high edge of the area along one axis.
double lineOf(const HitArea& area, AlignEdge edge) {
    switch (edge) {
    case AlignEdge::Left:
        return area.left;
    case AlignEdge::Centres:
        return (area.left + area.right) * 0.5;
    case AlignEdge::Right:
        return area.right;
    case AlignEdge::Top:
        return area.top;
    case AlignEdge::Middles:
        return (area.top + area.bottom) * 0.5;
    case AlignEdge::Bottom:
        return area.bottom;
    }
    return 0.0;
}

bool horizontal(AlignEdge edge) {
    return edge == AlignEdge::Left || edge == AlignEdge::Centres || edge == AlignEdge::Right;
}

std::int32_t whole(double distance) {
    // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    return static_cast<std::int32_t>(std::lround(distance));
}
} // namespace

void alignSelection(Drawlet& plugin, AlignEdge edge) {
    const std::vector<Placed> items = movableSelection(plugin);
    if (items.empty()) return;
    const Vector2 canvas = plugin.canvasSize.seen();
    HitArea bounds{0.0, 0.0, double(canvas.x), double(canvas.y)};
    // The selection's size counts locked and undrawn items too, though only the movable ones shape
    // the bounds. With two selected and one of them locked, the other is measured against its own
    // box and stays put.
    if (plugin.selection->size() > 1) {
        bounds = items.front().area;
        for (const Placed& placed : items) {
            bounds.left = std::min(bounds.left, placed.area.left);
            bounds.top = std::min(bounds.top, placed.area.top);
            bounds.right = std::max(bounds.right, placed.area.right);
            bounds.bottom = std::max(bounds.bottom, placed.area.bottom);
        }
    }
    // For boxes spanning 10 to 50 and 100 to 200 across, Right gives a target of 200 and moves of
    // 150 and 0; Centres gives 105 and moves of 75 and -45.
    const double target = lineOf(bounds, edge);
    for (const Placed& placed : items) {
        const std::int32_t distance = whole(target - lineOf(placed.area, edge));
        moveItem(*placed.item, horizontal(edge) ? distance : 0, horizontal(edge) ? 0 : distance);
    }
    plugin.itemChanges.changed("Align");
}

void distributeSelection(Drawlet& plugin, bool horizontally) {
    std::vector<Placed> items = movableSelection(plugin);
    if (items.size() < 3) return;
    const auto low = [&](const HitArea& area) { return horizontally ? area.left : area.top; };
    const auto high = [&](const HitArea& area) { return horizontally ? area.right : area.bottom; };
    std::stable_sort(items.begin(), items.end(), [&](const Placed& a, const Placed& b) {
        // Low plus high is twice the centre, so this orders by centre; items with equal centres
        // keep their list order.
        return low(a.area) + high(a.area) < low(b.area) + high(b.area);
    });
    double lengths = 0.0;
    for (const Placed& placed : items)
        lengths += high(placed.area) - low(placed.area);
    const double span = high(items.back().area) - low(items.front().area);
    // The gap is negative when the items are longer together than the span, and they then overlap
    // evenly. Boxes at 0 to 20, 30 to 60 and 100 to 140 have lengths of 90 in a span of 140, so
    // the gap is 25.
    const double gap = (span - lengths) / double(items.size() - 1);
    double next = high(items.front().area) + gap;
    // The first and last items stay and only those between move. In the same example the middle
    // one goes from 30 to 45, and next then reaches 100, where the last begins. Because next keeps
    // its fraction, rounding one move does not push the later ones off.
    for (std::size_t i = 1; i + 1 < items.size(); ++i) {
        const std::int32_t distance = whole(next - low(items[i].area));
        moveItem(*items[i].item, horizontally ? distance : 0, horizontally ? 0 : distance);
        next += high(items[i].area) - low(items[i].area) + gap;
    }
    plugin.itemChanges.changed("Distribute");
}
