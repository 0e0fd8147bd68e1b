#pragma once
// The selection on the overlay frame: the other selected items outlined beside the primary, the
// items that follow the primary's drag, and the presses the primary's drag does not take
// (Ctrl+click toggles an item, a press on another selected item grabs the selection by it, a
// press on empty canvas draws a selection rectangle: touching, or with Alt wholly inside).

#include <cstdint>

#include "Drawlet/canvas/Shapes.h"
#include "pluginsdk/CanvasWrapper.h"

class Drawlet;
class DragSnapping;

class SelectionCanvas {
  public:
    explicit SelectionCanvas(Drawlet& plugin);

    void beforeItems(DragSnapping& snapping); // the followers move with the dragged item: not targets
    // After every item drew: the followers take the primary's drag step; the others' outlines.
    void afterItems(CanvasWrapper& canvas, bool selectionVisible);
    // A press on the canvas; false leaves it to the single selection's click.
    bool answerPress(POINT cursor);
    void trackRectangle(CanvasWrapper& canvas); // follows, draws and ends a rectangle being drawn
    // A rectangle is pressed, drawn or let go this frame: no press can pick an item under the
    // pointer, so the pointer keeps its plain shape and nothing searches the items for it.
    bool rectangleFrame() const { return rectangleFrame_; }

  private:
    Drawlet& plugin_;
    const void* followed_ = nullptr; // the dragged primary the followers keep up with
    Vector2 followedTravel_{0, 0};   // its travel the followers took so far
    bool rectangle_ = false;         // a rectangle is being drawn
    bool rectangleFrame_ = false;    // one was, at this frame's start, or its press came now
    bool adding_ = false;            // with Ctrl: it adds to the selection
    POINT corner_{0, 0};             // where its press was
};
