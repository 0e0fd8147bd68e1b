#pragma once
// Edit detection: notices edits made by code that changes fields in place (the property panels'
// widgets, a drag on the canvas) and reports each continuous one as one edit.

#include <memory>

class Drawlet;
struct CanvasItem;

// Remembers the selected item's fields before the code runs, compares them after.
class SelectionWatch {
  public:
    void remember(const Drawlet& plugin);                          // the selected item's fields, now
    bool changedSince(const Drawlet& plugin) const;                // the same item, with other fields
    const CanvasItem* remembered() const { return fields_.get(); } // the fields as they were

  private:
    std::shared_ptr<CanvasItem> item_;
    std::shared_ptr<CanvasItem> fields_; // a copy of item_'s fields; reused while the kind stays
};

// Reports a drag of the selected item on the canvas (by its body or a grip) as one edit, from its
// first moved frame to the button's release. The host runs drawables from copies, so the drawable holds this
// shared.
class CanvasDragReport {
  public:
    void afterFrame(Drawlet& plugin); // reads the frame's drag record

  private:
    bool dragging_ = false;
    bool byBody_ = false; // a drop of items dragged by their bodies anchors them (not a grip's pull)
};

// Reports the property panels' edits: a held or focused widget is one edit until it lets go.
class PanelEditReport {
  public:
    void beforePanel(const Drawlet& plugin);           // remember the selected item's fields
    void afterPanel(Drawlet& plugin, bool panelShown); // report what the panel changed
    void name(const char* what) { name_ = what; }      // the edit under way (an undo step says "Undo <what>")

  private:
    SelectionWatch watch_;
    bool open_ = false;          // a widget of the panel is held or focused since an edit
    const char* name_ = nullptr; // set by the widget that made the edit; unnamed edits are "Edit"
};
