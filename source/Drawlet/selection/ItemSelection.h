#pragma once
// Several items selected at once. The primary item is the plugin's selectedIndex (its log line,
// its details pane, its grips, its drag); the others are held beside it as the item objects they
// are, so a change of layers keeps them. A member that left the list drops out, and a primary the
// selection did not choose itself (a plain click, an added item, an undo, Escape) ends the others.
// A member is its item's address, serial and the place it was last seen at: while layers stay
// put, reading the selection reads the list and each member's serial there, and choosing ten
// thousand items takes no reference count of each (which cost as much as a frame's drawing).

#include <cstdint>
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
    // selection or taking its place. True when one of them belongs to a group.
    bool selectIn(const HitArea& rectangle, bool wholly, bool add);
    // These items, the primary the one given (logged when it changes); none selects nothing.
    void set(const std::vector<std::int32_t>& indexes, std::int32_t primary);

  private:
    struct Member {
        // Built in place: a member put together beside the vector and copied in stalled the
        // copy's wide read on the narrow store of its place, once per item.
        Member(const CanvasItem* item, std::uint64_t serial, std::int32_t place)
            : item(item), serial(serial), place(place) {}
        const CanvasItem* item; // read only once found listed with its serial
        std::uint64_t serial;
        std::int32_t place; // where it stood when last seen
    };

    void sync();     // the primary's extras hold only while it stays the same item
    void relocate(); // members not found where they were: looked up by serial, or dropped
    CanvasItem* itemAt(std::int32_t index) const;
    bool listedAt(const Member& member) const;
    Member memberAt(std::int32_t index) const; // the item listed there
    void choosePrimary(std::int32_t index);    // logs as a row click does when it changes
    // The chosen items (listed, in list order, each once), the primary the one given.
    void hold(const std::vector<Member>& chosen, std::int32_t primary);

    Drawlet& plugin_;
    std::vector<Member> extras_; // selected beside the primary, in list order
    // What a rectangle chose. Both lists keep their room from one selection to the next: fresh
    // memory for ten thousand members cost a page fault per page in the frame that chose them.
    std::vector<Member> chosen_;
    Member primary_{nullptr, 0, -1}; // the primary the extras were chosen with
};
