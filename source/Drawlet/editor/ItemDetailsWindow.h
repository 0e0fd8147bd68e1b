#pragma once
// The details window: a window of typed fields for the selected item's numbers (position, size, points,
// scales, rotation and the rest), where a slider's drag cannot hit a value exactly. A rotation
// shows its game units beside degrees (65536 units to a full turn), and either can be typed.
// It is opened from the Edit menu or a row's right-click menu and shown while the editor is.

#include <cstdint>

class Drawlet;

constexpr const char* detailsWindowTitle = "Inspector";

void openDetailsWindow(Drawlet& plugin);
void renderDetailsWindow(Drawlet& plugin); // after the editor window, every frame it is drawn

double degreesOfRotation(std::int32_t units);
std::int32_t rotationOfDegrees(double degrees); // the nearest whole unit
