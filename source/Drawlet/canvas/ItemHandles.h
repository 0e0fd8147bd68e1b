#pragma once
// The grips a selected item offers on the canvas, in canvas pixels, and what pulling one does to
// the item's fields. Each kind lists its own (KindTraits::handles and ::pull, beside its movable
// points) from the shared pieces here: the eight grips of a box (corners and edges), the grip of
// a single point, and for a rotated tile a turning grip and its pivot. A pull always starts from
// the item as it stood when the grip was taken, so a long pull never gathers rounding.

#include <cstdint>

#include "Drawlet/canvas/Shapes.h"
#include "pluginsdk/ValueTypes.h"

enum class HandleRole : std::uint8_t {
    TopLeft,
    Top,
    TopRight,
    Right,
    BottomRight,
    Bottom,
    BottomLeft,
    Left,
    Point1, // the first point of a line or a triangle
    Point2,
    Point3,
    Turn,  // turns a rotated tile about its pivot
    Pivot, // moves a rotated tile's pivot, the image staying where it is
};

struct HandleSpot {
    HandleRole role;
    PlanePoint at;     // the grip's centre on the canvas
    PlanePoint toward; // the direction it resizes in, on the canvas; (0, 0) for a grip that moves freely
};

// At most a box's eight grips, a turning grip and a pivot.
struct HandleList {
    HandleSpot spot[10];
    std::uint8_t count = 0;

    void add(HandleRole role, PlanePoint at, PlanePoint toward = {0.0, 0.0}) {
        spot[count++] = {role, at, toward};
    }
    const HandleSpot* begin() const { return spot; }
    const HandleSpot* end() const { return spot + count; }
};

// Where a grip is pulled to, and how.
struct HandlePull {
    PlanePoint to;   // the grip's new place on the canvas (snapped already, where it snaps)
    bool keepAspect; // a corner keeps the box's proportions (Shift)
    bool freeTurn;   // a turn follows the pointer exactly instead of catching on every 15 degrees (Alt)
};

// What each grip's pull is called in the undo history ("Undo Resize").
const char* handleStepName(HandleRole role);
bool isCornerRole(HandleRole role);
bool resizesAlongX(HandleRole role); // a box grip that moves a left or right edge
bool resizesAlongY(HandleRole role);

// The whole pixel nearest to a pulled place (fields hold whole pixels).
Vector2 nearestPixel(PlanePoint p);

// An axis-aligned box by its edges, as grips see it.
struct BoxEdges {
    double left, top, right, bottom;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

// The four corners, and the four edge middles when `edges`, in the role order.
void addBoxHandles(HandleList& list, const BoxEdges& box, bool edges);
// The box with the grip's corner or edge pulled to `to`, the opposite side staying. No side passes
// its opposite. Keeping the aspect, a corner scales both sides by the larger of their changes.
BoxEdges pulledBox(const BoxEdges& box, HandleRole role, PlanePoint to, bool keepAspect);

// The same for a rectangle turned about its pivot: its grips, turning grip and pivot on the canvas.
constexpr double turnGripReach = 28.0; // pixels above the middle of the top edge
void addTurnedHandles(HandleList& list, const TurnedRect& shown);
// A pulled size grip of a turned rectangle: the new top-left (before turning), width and height,
// with the top-left moved so that the opposite side stays where it shows.
struct TurnedResize {
    PlanePoint position;
    double width, height;
};
TurnedResize pulledTurnedBox(const TurnedRect& shown, HandleRole role, PlanePoint to, bool keepAspect);
// A moved pivot (as fractions of the size, within the rectangle) and the top-left that keeps the
// turned image where it was.
struct MovedPivot {
    float pivotX, pivotY;
    PlanePoint position;
};
MovedPivot movedPivot(const TurnedRect& shown, PlanePoint to);
// The yaw after the turning grip went from where it stood to `to`; unless free, within
// turnCatchDegrees of a multiple of 15 degrees it takes that multiple. It stays in the yaw's range.
constexpr double turnCatchDegrees = 3.0;
std::int32_t pulledYaw(const TurnedRect& shown, PlanePoint to, bool freeTurn);
