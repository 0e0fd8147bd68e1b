#pragma once
// The plane shapes items are made of, for the table of kinds to describe each kind's geometry:
// an axis-aligned area, a triangle, a segment with some reach, a rectangle turned about a pivot,
// and the points a move shifts.

#include <cstdint>

#include "platform/Input.h"
#include "pluginsdk/ValueTypes.h"

// A point on the canvas where fractions matter (a handle, a turned corner).
struct PlanePoint {
    double x, y;
};

// An axis-aligned hit area; every edge belongs to it.
struct HitArea {
    double left, top, right, bottom;
    bool contains(POINT point) const;
};

// From position over a size in whole pixels; the far edges wrap as 32-bit sums do.
HitArea integerArea(Vector2 position, Vector2 size);
// From position over a size in floats; the far edges are float sums, as the sizes are floats.
HitArea floatArea(Vector2 position, float width, float height);

bool insideTriangle(Vector2 p1, Vector2 p2, Vector2 p3, POINT q); // side tests in wrapping 32-bit integers
// Within reach of the segment a-b: a thin line is hard to hit exactly, so a few pixels either side count.
bool nearSegment(Vector2 a, Vector2 b, float width, POINT q);

// A width x height rectangle with its top-left at position, turned by yaw (65536 per turn)
// about the pivot, which lies at (pivotX, pivotY) of its size from the top-left: as a rotated
// tile is drawn.
struct TurnedRect {
    Vector2 position;
    float width, height;
    float pivotX, pivotY;
    std::int32_t yaw;

    bool contains(POINT q) const;
    HitArea bounds() const; // the box around the four turned corners
    // Between the canvas and the unturned rectangle, whose top-left corner is (0, 0).
    PlanePoint toCanvas(double x, double y) const;
    PlanePoint toUnturned(PlanePoint p) const;
    PlanePoint turned(double dx, double dy) const; // a direction turned as the rectangle is
};

// The points of an item that a drag or a nudge moves, at most three.
struct MovablePoints {
    Vector2* point[3];
    std::uint8_t count;

    Vector2* const* begin() const { return point; }
    Vector2* const* end() const { return point + count; }
};
