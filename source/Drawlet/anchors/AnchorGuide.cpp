/*
 * Draws a line from the anchor point to the item's point, then a filled square over the line's
 * anchor end.
 */
#include "Drawlet/anchors/AnchorGuide.h"

#include <algorithm>
#include <cmath>

void drawAnchorGuide(CanvasWrapper& canvas, Vector2 anchorAt, PlanePoint itemPoint, Vector2 areaPosition,
                     Vector2 areaSize) {
    constexpr std::int32_t mark = 9; // a grip's size, so it reads as one of the editor's marks
    canvas.SetColor(0, 200, 255, 255);
    canvas.DrawLine(anchorAt,
                    {static_cast<std::int32_t>(std::lround(itemPoint.x)),
                     static_cast<std::int32_t>(std::lround(itemPoint.y))},
                    1.0f);
    const auto inside = [](std::int32_t at, std::int32_t low, std::int32_t length) {
        // With mark 9, an anchor at 1920 in an area from 0 to 1920 gives 1916, clamped to 1911.
        // The max keeps the upper bound from dropping below low, which std::clamp requires.
        return std::clamp(at - mark / 2, low, low + std::max(0, length - mark));
    };
    canvas.SetPosition(
        {inside(anchorAt.x, areaPosition.x, areaSize.x), inside(anchorAt.y, areaPosition.y, areaSize.y)});
    canvas.FillBox({mark, mark});
}
