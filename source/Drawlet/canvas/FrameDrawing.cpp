/*
 * Defines the canvas callback with an empty body, drawing nothing.
 */
#include "Drawlet/Drawlet.h"

void Drawlet::drawCanvas(CanvasWrapper /*canvas*/) {}
