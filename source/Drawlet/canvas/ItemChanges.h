#pragma once
// The one place every change to the item list or to an item's fields is reported: the list
// operations, the property panels' edits and the drags on the canvas. Autosave listens here,
// and so can anything else that must see every change (an undo history).
//
// A continuous edit (a drag from press to release, a held slider, typing in a field) is reported
// as beginEdit, any number of changed calls, then endEdit, so a listener can treat it as one.

#include <cstdint>
#include <string_view>
#include <vector>

class ItemChangeListener {
  public:
    virtual ~ItemChangeListener() = default;
    virtual void itemsChanged(std::string_view what) = 0; // what: a short name, e.g. "Move"
    virtual void editBegan() {}
    virtual void editEnded() {}
    virtual void itemsReplaced() {} // another layout took the list's place (opened or new)
};

class ItemChanges {
  public:
    void subscribe(ItemChangeListener& listener);
    void unsubscribe(ItemChangeListener& listener);

    void changed(std::string_view what);
    void beginEdit(); // nested begins count, and only the outermost pair reaches the listeners
    void endEdit();
    void replaced(); // a layout was opened or started: what came before is no one's to change back
    bool editing() const { return editDepth_ > 0; }
    // Grows with every change and replacement, so a reader that keeps something worked out from
    // the items (what lies under a still pointer) knows when to work it out again.
    std::uint64_t count() const { return count_; }

  private:
    std::vector<ItemChangeListener*> listeners_;
    int editDepth_ = 0;
    std::uint64_t count_ = 0;
};

// Brackets a scope as one edit, e.g. a copy that adds an item and then fills it.
class ItemEditScope {
  public:
    explicit ItemEditScope(ItemChanges& changes) : changes_(changes) { changes_.beginEdit(); }
    ~ItemEditScope() { changes_.endEdit(); }
    ItemEditScope(const ItemEditScope&) = delete;
    ItemEditScope& operator=(const ItemEditScope&) = delete;

  private:
    ItemChanges& changes_;
};
