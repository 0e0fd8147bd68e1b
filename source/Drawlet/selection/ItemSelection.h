#pragma once
// Several items selected at once. The primary item is the plugin's selectedIndex (its log line,
// its details pane, its grips, its drag); the others are held beside it by their item objects, so
// a change of layers keeps them. A member that left the list drops out, and a primary the
// selection did not choose itself (a plain click, an added item, an undo, Escape) ends the others.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Drawlet/canvas/Shapes.h"

class Drawlet;
struct CanvasItem;

class ItemSelection {
  public:
    explicit ItemSelection(Drawlet& plugin);

    // Every selected item's index in list order, the primary's included; empty for none.
    std::vector<std::int32_t> indexes();
    std::size_t size(); // how many items are selected
    bool several() { return size() > 1; }
    std::vector<char> marks(); // one per list item: selected or not (for the list's rows)
    // The selected items other than the primary that move with it: shown and unlocked.
    std::vector<CanvasItem*> followers();

    void toggle(std::int32_t index);   // Ctrl+click: in or out; the primary moves on when it leaves
    void extendTo(std::int32_t index); // Shift+click: every row from the primary to this one
    void selectAll();                  // every shown, unlocked item
    // The shown items whose box the rectangle touches (wholly: lies inside), added to the
    // selection or taking its place.
    void selectIn(const HitArea& rectangle, bool wholly, bool add);
    // These items, the primary the one given (logged when it changes); none selects nothing.
    void set(const std::vector<std::int32_t>& indexes, std::int32_t primary);

  private:
    void sync(); // the primary's extras hold only while it stays the same item
    CanvasItem* itemAt(std::int32_t index) const;
    bool inList(const CanvasItem* item) const;
    void choosePrimary(std::int32_t index); // logs as a row click does when it changes

    Drawlet& plugin_;
    std::vector<std::shared_ptr<CanvasItem>> extras_; // selected beside the primary
    std::weak_ptr<CanvasItem> primary_;               // the primary the extras were chosen with
};
