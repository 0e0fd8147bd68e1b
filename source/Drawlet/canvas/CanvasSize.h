#pragma once
// The size of the canvas the overlay was last drawn on, as the host's Dear ImGui display gives it
// (the SDK has no call for it). Bounds searches and the editor's position and size sliders span
// it; until the first frame it is the 1920 x 1080 screen.

#include "pluginsdk/ValueTypes.h"

class CanvasSize {
  public:
    Vector2 seen() const { return size_; }
    void note(Vector2 size); // a size without area (no canvas behind the handle) is ignored

  private:
    Vector2 size_{1920, 1080};
};
