#pragma once
// The box around a rectangle's or triangle's corners, for its selection outline and hit area.

#include "pluginsdk/ValueTypes.h"

struct PointBounds {
    Vector2 min; // never right of or below the canvas's far corner
    Vector2 max; // never left of x 0 or above y 0
};

// The search starts from the canvas: min at its far corner (canvasSize), max at (0, 0).
PointBounds pointBounds(Vector2 canvasSize, Vector2 a, Vector2 b);
PointBounds pointBounds(Vector2 canvasSize, Vector2 a, Vector2 b, Vector2 c);
