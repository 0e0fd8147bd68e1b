#pragma once
// Notices edits to the selected item made by code that changes fields in place (the property
// panels' widgets, the canvas drag): remember the item before the code runs, compare after.

#include <memory>
#include <string>

class Drawlet;
class CanvasItem;

class SelectionWatch {
  public:
    void remember(const Drawlet& plugin);           // the selected item's saved fields, now
    bool changedSince(const Drawlet& plugin) const; // the same item, with other saved fields

  private:
    std::shared_ptr<CanvasItem> item_;
    std::string record_;
};

// Reports a drag of the selected item on the canvas as one edit, from its first moved frame to
// the button's release. The host runs drawables from copies, so the drawable holds this shared.
class CanvasDragReport {
  public:
    void beforeFrame(const Drawlet& plugin);
    void afterFrame(Drawlet& plugin);

  private:
    SelectionWatch watch_;
    bool dragging_ = false;
};
