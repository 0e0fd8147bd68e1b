#pragma once
// The box around a rectangle's or triangle's corners, for its selection outline and hit area.

#include "pluginsdk/ValueTypes.h"

struct PointBounds {
    Vector2 min; // never right of x 1920 or below y 1080
    Vector2 max; // never left of x 0 or above y 0
};

// The search starts from the 1920 x 1080 screen: min at (1920, 1080), max at (0, 0).
PointBounds pointBounds(Vector2 a, Vector2 b);
PointBounds pointBounds(Vector2 a, Vector2 b, Vector2 c);
