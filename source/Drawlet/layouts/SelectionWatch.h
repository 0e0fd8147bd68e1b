#pragma once
// Notices edits to the selected item made by code that changes fields in place (the property
// panels' widgets): remember the item's fields before the code runs, compare them after.

#include <memory>

class Drawlet;
struct CanvasItem;

class SelectionWatch {
  public:
    void remember(const Drawlet& plugin);           // the selected item's fields, now
    bool changedSince(const Drawlet& plugin) const; // the same item, with other fields

  private:
    std::shared_ptr<CanvasItem> item_;
    std::shared_ptr<CanvasItem> fields_; // a copy of item_'s fields; reused while the kind stays
};

// Reports a drag of the selected item on the canvas as one edit, from its first moved frame to
// the button's release. The host runs drawables from copies, so the drawable holds this shared.
class CanvasDragReport {
  public:
    void afterFrame(Drawlet& plugin); // reads the frame's drag record

  private:
    bool dragging_ = false;
};
