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
