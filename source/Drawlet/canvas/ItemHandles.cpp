/*
 * Places the grips of plain and turned boxes and works out the geometry a pull leaves, without
 * touching an item. The turned case builds on the plain one: the pulled place is taken back into
 * the rectangle's unturned frame, pulledBox resizes there, and the top-left is then corrected
 * because the pivot moved with the size. Positions and sizes stay in doubles, and nearestPixel
 * makes whole pixels of them.
 */
#include "Drawlet/canvas/ItemHandles.h"

#include <algorithm>
#include <cmath>

#include "Drawlet/canvas/WrappingMath.h"

namespace {
constexpr double pi = 3.14159265358979323846;
constexpr double yawPerTurn = 65536.0;
constexpr double yawReach = 100000.0; // the yaw's range either way

bool movesLeft(HandleRole role) {
    return role == HandleRole::TopLeft || role == HandleRole::BottomLeft || role == HandleRole::Left;
}
bool movesRight(HandleRole role) {
    return role == HandleRole::TopRight || role == HandleRole::BottomRight || role == HandleRole::Right;
}
bool movesTop(HandleRole role) {
    return role == HandleRole::TopLeft || role == HandleRole::TopRight || role == HandleRole::Top;
}
bool movesBottom(HandleRole role) {
    return role == HandleRole::BottomLeft || role == HandleRole::BottomRight || role == HandleRole::Bottom;
}

struct BoxGrip {
    HandleRole role;
    double atX, atY; // 0, 0.5 or 1 of the box's width and height
};
constexpr BoxGrip boxGrips[] = {
    {HandleRole::TopLeft, 0.0, 0.0},    {HandleRole::Top, 0.5, 0.0},         {HandleRole::TopRight, 1.0, 0.0},
    {HandleRole::Right, 1.0, 0.5},      {HandleRole::BottomRight, 1.0, 1.0}, {HandleRole::Bottom, 0.5, 1.0},
    {HandleRole::BottomLeft, 0.0, 1.0}, {HandleRole::Left, 0.0, 0.5},
};

// The direction a grip pulls in, before any turn.
PlanePoint outward(const BoxGrip& grip) {
    // Maps 0, 0.5 and 1 to -1, 0 and 1, so the top middle grip pulls towards (0, -1).
    return {grip.atX * 2.0 - 1.0, grip.atY * 2.0 - 1.0};
}

// Moving the pivot of a turned rectangle by d (unturned) moves its image unless the top-left
// moves by (turn - 1) d as well.
PlanePoint keepingTheImage(const TurnedRect& shown, PlanePoint d) {
    // A point p shows at position + pivot + turn(p - pivot); putting pivot + d in its place leaves
    // d - turn(d) over, which this offset cancels. Without a turn it is zero.
    const PlanePoint turnedD = shown.turned(d.x, d.y);
    return {turnedD.x - d.x, turnedD.y - d.y};
}
} // namespace

Vector2 nearestPixel(PlanePoint p) {
    // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    return {truncateToInt32(std::round(p.x)), truncateToInt32(std::round(p.y))};
}

const char* handleStepName(HandleRole role) {
    switch (role) {
    case HandleRole::Point1:
    case HandleRole::Point2:
    case HandleRole::Point3:
        return "Move Point";
    case HandleRole::Turn:
        return "Rotate";
    case HandleRole::Pivot:
        return "Move Anchor";
    default:
        return "Resize";
    }
}

// Corners move one side on each axis; point, turn and pivot roles move none, so they fail here and
// in both tests below.
bool isCornerRole(HandleRole role) {
    return (movesLeft(role) || movesRight(role)) && (movesTop(role) || movesBottom(role));
}
bool resizesAlongX(HandleRole role) {
    return movesLeft(role) || movesRight(role);
}
bool resizesAlongY(HandleRole role) {
    return movesTop(role) || movesBottom(role);
}

void addBoxHandles(HandleList& list, const BoxEdges& box, bool edges) {
    for (const BoxGrip& grip : boxGrips) {
        if (!edges && !isCornerRole(grip.role)) continue;
        list.add(grip.role, {box.left + grip.atX * box.width(), box.top + grip.atY * box.height()},
                 outward(grip));
    }
}

BoxEdges pulledBox(const BoxEdges& box, HandleRole role, PlanePoint to, bool keepAspect) {
    BoxEdges pulled = box;
    // Each pulled side stops at its opposite, so a box can shrink to zero width or height but not
    // flip over.
    if (movesLeft(role)) pulled.left = std::min(to.x, box.right);
    if (movesRight(role)) pulled.right = std::max(to.x, box.left);
    if (movesTop(role)) pulled.top = std::min(to.y, box.bottom);
    if (movesBottom(role)) pulled.bottom = std::max(to.y, box.top);
    // A box without width or height has no proportions to keep, and dividing by its size below
    // would fail.
    if (!keepAspect || !isCornerRole(role) || box.width() <= 0.0 || box.height() <= 0.0) return pulled;
    const double ratioX = pulled.width() / box.width();
    const double ratioY = pulled.height() / box.height();
    // The axis that changed more, growing or shrinking, sets the ratio. A 100 x 50 box pulled to
    // 150 x 60 has ratios 1.5 and 1.2, so it becomes 150 x 75.
    const double ratio = std::fabs(ratioX - 1.0) >= std::fabs(ratioY - 1.0) ? ratioX : ratioY;
    const double width = box.width() * ratio, height = box.height() * ratio;
    if (movesLeft(role))
        pulled.left = box.right - width;
    else
        pulled.right = box.left + width;
    if (movesTop(role))
        pulled.top = box.bottom - height;
    else
        pulled.bottom = box.top + height;
    return pulled;
}

// Adds ten grips, which fills HandleList exactly, so the list must come in empty.
void addTurnedHandles(HandleList& list, const TurnedRect& shown) {
    const double width = shown.width, height = shown.height;
    for (const BoxGrip& grip : boxGrips) {
        const PlanePoint direction = outward(grip);
        list.add(grip.role, shown.toCanvas(grip.atX * width, grip.atY * height),
                 shown.turned(direction.x, direction.y));
    }
    // The negative y puts the grip above the unturned top edge; toCanvas then carries it round
    // with the rectangle.
    list.add(HandleRole::Turn, shown.toCanvas(width * 0.5, -turnGripReach));
    list.add(HandleRole::Pivot, shown.toCanvas(double(shown.pivotX) * width, double(shown.pivotY) * height));
}

TurnedResize pulledTurnedBox(const TurnedRect& shown, HandleRole role, PlanePoint to, bool keepAspect) {
    const BoxEdges box{0.0, 0.0, double(shown.width), double(shown.height)};
    const BoxEdges pulled = pulledBox(box, role, shown.toUnturned(to), keepAspect);
    // The pivot keeps its fractions, so it moves with the resized sides.
    const PlanePoint pivotMoved{pulled.left + shown.pivotX * pulled.width() - shown.pivotX * box.width(),
                                pulled.top + shown.pivotY * pulled.height() - shown.pivotY * box.height()};
    // With the pivot at half of a width of 100, pulling the right side to 140 moves the pivot by
    // 20. Under a half turn the fix is -20 - 20 = -40, so the top-left goes 40 left and the
    // opposite side stays put.
    const PlanePoint fix = keepingTheImage(shown, pivotMoved);
    return {{shown.position.x + pulled.left + fix.x, shown.position.y + pulled.top + fix.y},
            pulled.width(),
            pulled.height()};
}

MovedPivot movedPivot(const TurnedRect& shown, PlanePoint to) {
    const PlanePoint local = shown.toUnturned(to);
    // A side of zero length cannot be divided by, so its fraction stays as it was.
    const float pivotX =
        shown.width > 0.0f ? float(std::clamp(local.x / shown.width, 0.0, 1.0)) : shown.pivotX;
    const float pivotY =
        shown.height > 0.0f ? float(std::clamp(local.y / shown.height, 0.0, 1.0)) : shown.pivotY;
    // Measured from the clamped fractions, so the image also holds still when the pointer leaves
    // the rectangle.
    const PlanePoint fix = keepingTheImage(shown, {(double(pivotX) - shown.pivotX) * shown.width,
                                                   (double(pivotY) - shown.pivotY) * shown.height});
    return {pivotX, pivotY, {shown.position.x + fix.x, shown.position.y + fix.y}};
}

std::int32_t pulledYaw(const TurnedRect& shown, PlanePoint to, bool freeTurn) {
    const PlanePoint pivot =
        shown.toCanvas(double(shown.pivotX) * shown.width, double(shown.pivotY) * shown.height);
    const PlanePoint grip = shown.toCanvas(shown.width * 0.5, -turnGripReach);
    // Only the angle between the grip's old and new directions from the pivot counts, not the
    // pointer's distance. It may come out a full turn off, which shows the same.
    const double turned =
        std::atan2(to.y - pivot.y, to.x - pivot.x) - std::atan2(grip.y - pivot.y, grip.x - pivot.x);
    double yaw = shown.yaw + turned * yawPerTurn / (2.0 * pi);
    if (!freeTurn) {
        const double degrees = yaw * 360.0 / yawPerTurn;
        const double caught = std::round(degrees / 15.0) * 15.0;
        // 43 degrees is 2 from 45 and becomes yaw 8192; 40 degrees is 5 away and stays.
        if (std::fabs(degrees - caught) <= turnCatchDegrees) yaw = caught * yawPerTurn / 360.0;
    }
    yaw = std::round(yaw);
    // Whole turns are taken off or added, so the tile looks the same: 120000 becomes 54464. The
    // reach must stay above half a turn, or these two loops could undo each other.
    while (yaw > yawReach)
        yaw -= yawPerTurn;
    while (yaw < -yawReach)
        yaw += yawPerTurn;
    return static_cast<std::int32_t>(yaw);
}
