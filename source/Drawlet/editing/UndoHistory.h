#pragma once
// Undo and redo over the item list. The history listens where autosave listens (ItemChanges), so
// it sees every change exactly once: a plain change is one step, and a continuous edit (a drag,
// a held slider, typing until the field lets go, a nudge burst) is one step at its end.
//
// A step keeps the whole list as it stood, with the selection of that moment. Records are
// immutable copies of the items, restored through the field descriptions, and an item whose
// fields did not change shares its record with the state before, so a step costs one pointer per
// item plus the records that changed.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Drawlet/canvas/CanvasItems.h"
#include "Drawlet/canvas/ItemChanges.h"

class UndoHistory : public ItemChangeListener {
  public:
    using Items = std::vector<std::shared_ptr<CanvasItem>>;
    static constexpr std::size_t maxSteps = 256; // the oldest step goes when one more is made

    UndoHistory(Items& items, std::int32_t& selection, ItemChanges& changes);
    ~UndoHistory() override;
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    const std::string& undoName() const; // what the next undo takes back, e.g. "Move"; empty for none
    const std::string& redoName() const;
    void undo();
    void redo();
    void clear(); // the list as it stands becomes the start
    // Records of a list, made wherever it was built (any thread): a list about to take the
    // list's place hands them over through prepareReplacement, so the replacement does not copy
    // every item on the frame thread.
    using Records = std::vector<std::shared_ptr<const CanvasItem>>;
    static Records recordsOf(const Items& items);
    void prepareReplacement(Records records);
    // An item's image came after the item took its place (images decode off the frame thread):
    // the records that stand for the item as it was take the image too, so that no undo brings
    // the item back without it. No step is made.
    void imageLanded(const CanvasItem& item);
    // The next change joins the last step when it has the same name and nothing came between
    // (a burst of nudges, a step each press, is one step).
    void joinNext(bool join) { joinNext_ = join; }

    // A selection change is not a step; the step that follows remembers the latest one.
    void noteSelection();
    std::size_t undoSteps() const { return undo_.size(); }

    // --- ItemChangeListener
    void itemsChanged(std::string_view what) override;
    void editBegan() override;
    void editEnded() override;
    void itemsReplaced() override;

  private:
    friend struct UndoHistoryProbe; // the memory figures, read by tests
    using Record = std::shared_ptr<const CanvasItem>;
    struct State {
        std::vector<Record> records;
        std::int32_t selection = -1;
    };
    struct Step {
        std::string what;
        State state;                      // before the change on the undo side, after it on the redo side
        std::int32_t selectionAfter = -1; // on the undo side: the selection the change left
    };

    State take(); // the list as it stands, sharing unchanged records
    void restore(const State& state, const std::string& what);
    void commit(const std::string& what);

    Items& items_;
    std::int32_t& selection_;
    ItemChanges& changes_;
    std::vector<Step> undo_; // oldest first
    std::vector<Step> redo_; // next redo last
    State current_;
    // Each live item's last record, sorted by item: made in one go and searched, with no node
    // per item to allocate and free when a whole layout takes the list's place.
    class RecordIndex {
      public:
        void add(const CanvasItem* item, Record record) { entries_.emplace_back(item, std::move(record)); }
        void finish(); // sorts what was added
        const Record* find(const CanvasItem* item) const;
        Record* find(const CanvasItem* item) {
            return const_cast<Record*>(static_cast<const RecordIndex&>(*this).find(item));
        }
        void clear() { entries_.clear(); }
        void reserve(std::size_t count) { entries_.reserve(count); }

      private:
        std::vector<std::pair<const CanvasItem*, Record>> entries_;
    };
    RecordIndex recordOf_;
    bool editing_ = false;
    bool restoring_ = false;
    bool joinNext_ = false;
    bool lastWasCommit_ = false; // no undo, redo or clear since the last step was made
    std::string pendingWhat_;    // the open edit's change, committed at its end
    Records prepared_;           // the coming replacement's records, item by item
};
