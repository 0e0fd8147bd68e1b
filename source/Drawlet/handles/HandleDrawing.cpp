/*
 * Paints the grips in layers, each colour set once before the squares that use it. The connecting
 * line and the full dark squares come first, and smaller bright squares then cover all but their
 * edges, which leaves the rim. Changing the order would hide the fills under the dark squares.
 */
#include "Drawlet/handles/HandleDrawing.h"

#include "Drawlet/canvas/WrappingMath.h"

namespace {
const HandleSpot* spotOf(const HandleList& handles, HandleRole role) {
    for (const HandleSpot& spot : handles)
        if (spot.role == role) return &spot;
    return nullptr;
}

void square(CanvasWrapper& canvas, Vector2 centre, std::int32_t side) {
    // Integer division centres odd sides: 9 starts 4 pixels before the centre and 7 starts 3
    // before it, so the smaller square leaves a rim of one pixel all round.
    canvas.SetPosition(offsetPoint(centre, -side / 2, -side / 2));
    canvas.FillBox({side, side});
}
} // namespace

void drawHandles(CanvasWrapper& canvas, const HandleList& handles) {
    if (handles.count == 0) return;
    canvas.SetColor(20, 20, 20, 255);
    // The turning grip hangs from the middle of the top edge.
    const HandleSpot* turn = spotOf(handles, HandleRole::Turn);
    const HandleSpot* top = spotOf(handles, HandleRole::Top);
    if (turn && top) canvas.DrawLine(nearestPixel(top->at), nearestPixel(turn->at), 1.0f);
    for (const HandleSpot& spot : handles)
        square(canvas, nearestPixel(spot.at), handleSide);
    canvas.SetColor(255, 255, 255, 255);
    for (const HandleSpot& spot : handles)
        if (spot.role != HandleRole::Pivot && spot.role != HandleRole::Turn)
            square(canvas, nearestPixel(spot.at), handleSide - 2);
    // The pivot and the turning grip stand out from the grips that resize.
    if (!turn && !spotOf(handles, HandleRole::Pivot)) return;
    canvas.SetColor(255, 170, 0, 255);
    for (const HandleSpot& spot : handles)
        if (spot.role == HandleRole::Pivot || spot.role == HandleRole::Turn)
            square(canvas, nearestPixel(spot.at), handleSide - 2);
}
