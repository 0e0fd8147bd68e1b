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
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Drawlet/canvas/CanvasItems.h"
#include "Drawlet/canvas/ItemChanges.h"
#include "Drawlet/live/TestValues.h"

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

    using Record = std::shared_ptr<const CanvasItem>;
    // Items with their records, sorted by item so that a step finds an item's record without a
    // search through the list or a sort of it.
    class RecordIndex {
      public:
        using Entry = std::pair<const CanvasItem*, Record>;
        void add(const CanvasItem* item, Record record) { entries_.emplace_back(item, std::move(record)); }
        void finish(); // sorts what was added
        // Where the item's entry stands, or size() when it has none.
        std::size_t position(const CanvasItem* item) const;
        const Record& at(std::size_t position) const { return entries_[position].second; }
        Record* find(const CanvasItem* item);
        std::size_t size() const { return entries_.size(); }
        void clear() { entries_.clear(); }
        void reserve(std::size_t count) { entries_.reserve(count); }
        // One index of the entries of `known` whose record `knownNow` gives (the record each has
        // now; empty: no longer listed), with the sorted entries of `added` and of `fresh`.
        static RecordIndex merged(const RecordIndex& known, std::vector<Record>& knownNow, RecordIndex added,
                                  RecordIndex fresh);

      private:
        std::vector<Entry> entries_;
    };
    // Items about to join the end of the list (an import), with their records, made off the
    // frame thread: the step their arrival makes takes these records as they are. An edit open
    // when that change comes drops them (the items may have changed by the edit's end).
    class Addition {
      public:
        Addition() = default;
        explicit Addition(const Items& items); // any thread

      private:
        friend class UndoHistory;
        std::vector<const CanvasItem*> items_; // in the list's order
        Records records_;                      // in the same order; empty for an item no record can restore
        RecordIndex index_;                    // the same, sorted by item
    };
    void prepareAddition(Addition added);
    // An item's image came after the item took its place (images decode off the frame thread):
    // the records that stand for the item as it was take the image too, so that no undo brings
    // the item back without it. No step is made.
    void imageLanded(const CanvasItem& item);
    // The next change joins the last step when it has the same name and nothing came between
    // (a burst of nudges, a step each press, is one step).
    void joinNext(bool join) { joinNext_ = join; }

    // The layout's test values stand beside the items in every step: an edit of one is a step of
    // its own, and undo and redo put them back with the items. Set once the live data exists;
    // the history starts anew then.
    void keepTestValues(std::function<TestValues()> read, std::function<void(TestValues)> write);

    // The items selected beside the primary (all of them, in list order), read and put back with
    // each step, so undo and redo bring back the whole selection a step was made with.
    using Selected = std::vector<std::int32_t>;
    void keepSelection(std::function<Selected()> read, std::function<void(const Selected&)> write);

    // Anchored items follow a new screen size without a step. Each step remembers the size its
    // items stood on, and a step brought back on another size has them moved there by `relay`
    // (given the items and the size they stood on), so a resize never rewrites the history.
    void keepScreenSize(std::function<Vector2()> read, std::function<void(Items&, Vector2)> relay);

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
    struct State {
        std::vector<Record> records;
        std::int32_t selection = -1;
        Selected selected;                       // every selected item, the primary's included
        std::shared_ptr<const TestValues> tests; // shared with the state before while unchanged
        Vector2 stoodOn{0, 0};                   // the screen size the records stand on
    };
    struct Step {
        std::string what;
        State state;                      // before the change on the undo side, after it on the redo side
        std::int32_t selectionAfter = -1; // on the undo side: the selection the change left
        Selected selectedAfter{};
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
    // Each live item's last record: made in one go and searched, with no node per item to
    // allocate and free when a whole layout takes the list's place.
    RecordIndex recordOf_;
    bool editing_ = false;
    bool restoring_ = false;
    bool joinNext_ = false;
    bool lastWasCommit_ = false; // no undo, redo or clear since the last step was made
    std::string pendingWhat_;    // the open edit's change, committed at its end
    Records prepared_;           // the coming replacement's records, item by item
    std::function<TestValues()> readTests_;
    std::function<void(TestValues)> writeTests_;
    std::function<Selected()> readSelected_;
    std::function<void(const Selected&)> writeSelected_;
    std::function<Vector2()> readScreenSize_;
    std::function<void(Items&, Vector2)> relay_;
    Addition added_; // the coming addition's records
};
