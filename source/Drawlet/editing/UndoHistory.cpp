/*
 * Keeps whole-list snapshots on an undo and a redo stack, with current_ as the snapshot of the
 * list as last recorded. A reported change leads to commit, which takes a new snapshot and pushes
 * the old one; undo and redo move a snapshot across and rebuild the live items from it. Snapshots
 * share the records of unchanged items, and recordOf_ maps each live item to its latest record, so
 * equal pointers stand for equal content. While an edit is open, changes are only noted by name
 * and undo and redo do nothing.
 */
#include "Drawlet/editing/UndoHistory.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "Drawlet/canvas/ItemFields.h"
#include "Drawlet/canvas/ItemRecords.h"
#include "Drawlet/frame/SelectionDrag.h"

namespace {
// Gives the name getters something lasting to refer to when a stack is empty.
const std::string nothing;

// The item's own copy: one allocation and a copy of its bytes. Copying through the field
// descriptions cost several times that, paid for every item of each layout opened.
std::shared_ptr<const CanvasItem> copyOf(const CanvasItem& item) {
    // Stays null when the item is of no kind that visitKind knows; callers must allow for that.
    std::shared_ptr<const CanvasItem> record;
    visitKind(item, [&](const auto& kind) {
        using Kind = std::remove_cv_t<std::remove_reference_t<decltype(kind)>>;
        record = std::make_shared<const Kind>(kind);
    });
    return record;
}

// Tells at compile time whether a kind has an image member, so imageLanded compiles for the kinds
// without one.
template <class Kind, class = void> struct HasImage : std::false_type {};
template <class Kind>
struct HasImage<Kind, std::void_t<decltype(std::declval<Kind&>().image)>> : std::true_type {};
} // namespace

// The list, the selection and the change source are held by reference and must outlive the
// history, whose destructor still unsubscribes.
UndoHistory::UndoHistory(Items& items, std::int32_t& selection, ItemChanges& changes)
    : items_(items), selection_(selection), changes_(changes) {
    changes_.subscribe(*this);
    clear();
}

UndoHistory::~UndoHistory() {
    changes_.unsubscribe(*this);
}

const std::string& UndoHistory::undoName() const {
    return undo_.empty() ? nothing : undo_.back().what;
}

const std::string& UndoHistory::redoName() const {
    return redo_.empty() ? nothing : redo_.back().what;
}

void UndoHistory::clear() {
    undo_.clear();
    redo_.clear();
    // Emptied before take, which then finds no known records and copies each item afresh.
    recordOf_.clear();
    current_ = take();
    lastWasCommit_ = false;
}

// Not a plain read: it uses up the prepared addition and rebuilds recordOf_ to match the list, so
// its result has to become current_ or be found equal to it.
UndoHistory::State UndoHistory::take() {
    State state;
    state.selection = selection_;
    if (readSelected_) state.selected = readSelected_();
    if (readScreenSize_) state.stoodOn = readScreenSize_();
    state.records.reserve(items_.size());
    // An addition prepared for this change stands at the end of the list, as it was made.
    const std::size_t addedCount = added_.items_.size();
    // The prepared records count only if the list's tail holds these very items in this order.
    // With 10 items and an addition of 3, places 7, 8 and 9 are compared and the loop below
    // handles 0 to 6; on any mismatch it handles all 10.
    bool addedInPlace = addedCount > 0 && addedCount <= items_.size();
    const std::size_t addedFrom = addedInPlace ? items_.size() - addedCount : items_.size();
    for (std::size_t k = 0; addedInPlace && k < addedCount; ++k)
        addedInPlace = items_[addedFrom + k].get() == added_.items_[k];
    const std::size_t knownEnd = addedInPlace ? addedFrom : items_.size();
    // The new index is made of the last one's entries still listed, the addition's, and the items
    // met for the first time, sorted on their own: a change to a few items of a long list sorts
    // only those few.
    std::vector<Record> knownNow(recordOf_.size());
    RecordIndex fresh;
    for (std::size_t i = 0; i < knownEnd; ++i) {
        const CanvasItem& item = *items_[i];
        Record record;
        if (const std::size_t at = recordOf_.position(&item); at < recordOf_.size()) {
            const Record& known = recordOf_.at(at);
            // Handing back the same pointer for unchanged fields is what lets commit detect a
            // change by comparing pointers.
            record = sameFields(*known, item) ? known : copyOf(item);
            // Slots left empty belong to items that are gone from the list, and merged drops them.
            knownNow[at] = record;
        } else {
            record = copyOf(item);
            if (record) fresh.add(&item, record);
        }
        if (!record) continue; // not one of the nine kinds: nothing could restore it
        state.records.push_back(std::move(record));
    }
    RecordIndex added;
    if (addedInPlace) {
        for (Record& record : added_.records_)
            if (record) state.records.push_back(std::move(record)); // made from this very item as it arrived
        added = std::move(added_.index_);
    }
    // Dropped even when it did not match, so stale records cannot meet a later change.
    added_ = {};
    fresh.finish();
    recordOf_ = RecordIndex::merged(recordOf_, knownNow, std::move(added), std::move(fresh));
    if (readTests_) {
        // As with the records, equal values keep the old pointer so that commit sees no change.
        TestValues tests = readTests_();
        state.tests = current_.tests && *current_.tests == tests
                          ? current_.tests
                          : std::make_shared<const TestValues>(std::move(tests));
    }
    return state;
}

void UndoHistory::commit(const std::string& what) {
    State after = take();
    // Reset before the early return below, so a request to join covers one commit even if that
    // commit finds nothing changed.
    const bool join = std::exchange(joinNext_, false);
    // Compares record pointers, their order and their number, so adding, removing, reordering or
    // editing an item all count as changes.
    if (after.records == current_.records && after.tests == current_.tests) {
        current_.selection = after.selection; // nothing to take back
        current_.selected = std::move(after.selected);
        return;
    }
    // The step keeps its earlier "before" state and only its selection afterwards moves on. Joined
    // nudges from x 10 to 11, 12 and 13 leave one step that goes back to 10. The redo stack is
    // already empty here, since lastWasCommit_ holds only until an undo or redo.
    if (join && lastWasCommit_ && !undo_.empty() && undo_.back().what == what) {
        undo_.back().selectionAfter = after.selection;
        undo_.back().selectedAfter = after.selected;
        current_ = std::move(after);
        return;
    }
    lastWasCommit_ = true;
    // current_ is moved out here and filled again below; the selection is copied from after before
    // that is moved in turn.
    undo_.push_back(Step{what, std::move(current_), after.selection, after.selected});
    // The 257th step pushes out the oldest.
    if (undo_.size() > maxSteps) undo_.erase(undo_.begin());
    redo_.clear();
    current_ = std::move(after);
}

// The state must not live in current_ or on a stack that changes meanwhile; undo and redo pass a
// step they have already taken off.
void UndoHistory::restore(const State& state, const std::string& what) {
    items_.clear();
    recordOf_.clear();
    for (const Record& record : state.records) {
        // The live list gets fresh clones, so later edits in place cannot reach the records that
        // the history shares.
        std::shared_ptr<CanvasItem> item = cloneItem(*record);
        item->layer = static_cast<std::int32_t>(items_.size());
        // Tying each clone to the record it came from lets the next take share it again instead of
        // copying.
        recordOf_.add(item.get(), record);
        items_.push_back(std::move(item));
    }
    recordOf_.finish();
    // Moves the clones, not the records. current_ therefore keeps the size its records stand on,
    // and items moved here get new records at the next take.
    if (relay_) relay_(items_, state.stoodOn);
    if (writeTests_ && state.tests) writeTests_(*state.tests);
    // Keeps the index inside the list: 5 over three items becomes 2, and an empty list gives -1.
    selection_ = std::min(state.selection, static_cast<std::int32_t>(items_.size()) - 1);
    if (writeSelected_) writeSelected_(state.selected);
    current_ = state;
    current_.selection = selection_;
    pointerDrag.item = nullptr; // the dragged item is gone
    lastWasCommit_ = false;
    // Autosave hears of it like any change; the history itself does not make it a step.
    restoring_ = true;
    // Listeners are told while restoring_ is set; without that flag itemsChanged would commit the
    // restored list as a new step and clear redo.
    changes_.changed(what);
    restoring_ = false;
}

void UndoHistory::undo() {
    // Restoring in the middle of an edit would replace the items that the edit is still changing.
    if (undo_.empty() || editing_) return;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    // Redone, the change brings back the selection it left, not the one since.
    State redone = current_;
    // The step's own state is the list before the change, and the present one goes to redo. After
    // a change from A to B, undo restores A and keeps B for redo.
    redone.selection = step.selectionAfter;
    redone.selected = std::move(step.selectedAfter);
    redo_.push_back(Step{step.what, std::move(redone)});
    restore(step.state, "Undo " + step.what);
}

void UndoHistory::redo() {
    if (redo_.empty() || editing_) return;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    // No limit is needed here: redo steps came off the undo stack and a commit clears them, so the
    // two together stay within maxSteps.
    undo_.push_back(Step{step.what, current_, step.state.selection, step.state.selected});
    restore(step.state, "Redo " + step.what);
}

void UndoHistory::keepTestValues(std::function<TestValues()> read, std::function<void(TestValues)> write) {
    readTests_ = std::move(read);
    writeTests_ = std::move(write);
    // States taken earlier hold no test values and could not put any back, so the history starts
    // over with them included.
    clear();
}

void UndoHistory::keepScreenSize(std::function<Vector2()> read, std::function<void(Items&, Vector2)> relay) {
    readScreenSize_ = std::move(read);
    relay_ = std::move(relay);
    // Read at once, so the source must be ready when this is called. The starting state gets its
    // size without losing any steps.
    current_.stoodOn = readScreenSize_();
}

void UndoHistory::keepSelection(std::function<Selected()> read, std::function<void(const Selected&)> write) {
    readSelected_ = std::move(read);
    writeSelected_ = std::move(write);
    current_.selected = readSelected_();
}

void UndoHistory::noteSelection() {
    // During an edit current_ keeps the selection from before it, which is the one undo should
    // bring back.
    if (editing_) return;
    current_.selection = selection_;
    if (readSelected_) current_.selected = readSelected_();
}

void UndoHistory::itemsChanged(std::string_view what) {
    if (restoring_) return;
    if (editing_) {
        added_ = {};
        // The latest name wins and nothing is copied yet: a drag that reports "Move" on forty
        // frames costs one commit at its end.
        pendingWhat_ = what;
    } else
        commit(std::string(what));
}

void UndoHistory::editBegan() {
    editing_ = true;
    pendingWhat_.clear();
}

void UndoHistory::editEnded() {
    editing_ = false;
    // An edit that reported no change leaves the name empty and makes no step.
    if (!pendingWhat_.empty()) commit(pendingWhat_);
    pendingWhat_.clear();
}

UndoHistory::Records UndoHistory::recordsOf(const Items& items) {
    Records records;
    records.reserve(items.size());
    // Records keep the list's order, null ones included, because itemsReplaced matches them to the
    // items by position.
    for (const auto& item : items)
        records.push_back(copyOf(*item));
    return records;
}

void UndoHistory::prepareReplacement(Records records) {
    prepared_ = std::move(records);
}

UndoHistory::Addition::Addition(const Items& items) {
    items_.reserve(items.size());
    records_.reserve(items.size());
    index_.reserve(items.size());
    for (const auto& item : items) {
        Record record = copyOf(*item);
        // The raw pointer serves as identity, compared in take against the items at the end of the
        // list.
        items_.push_back(item.get());
        // An item without a record is left out of the index but keeps its empty place in records_,
        // so that list still lines up with the items.
        if (record) index_.add(item.get(), record);
        records_.push_back(std::move(record));
    }
    index_.finish();
}

void UndoHistory::prepareAddition(Addition added) {
    added_ = std::move(added);
}

void UndoHistory::imageLanded(const CanvasItem& item) {
    Record* known = recordOf_.find(&item);
    // An item the history has not recorded yet needs nothing; its image is copied with it when it
    // is first taken.
    if (known == nullptr) return;
    // Holds the old record so that its pointer can still be searched for while the states are
    // updated.
    const Record old = *known;
    Record updated;
    visitKind(const_cast<CanvasItem&>(*old), [&](const auto& kind) {
        using Kind = std::remove_cv_t<std::remove_reference_t<decltype(kind)>>;
        // Records are shared and stay unchanged, so the image goes into a new copy that then takes
        // the old one's place.
        auto copy = std::make_shared<Kind>(kind);
        if constexpr (HasImage<Kind>::value) {
            const auto& landed = static_cast<const Kind&>(item);
            copy->image = landed.image;
            copy->loaded = landed.loaded;
        }
        updated = std::move(copy);
    });
    const auto update = [&](State& state) {
        // Matches by pointer, so states that hold a different record of the item are left as they
        // are. With current_ and recordOf_ both updated, the landed image does not look like a
        // change to the next commit.
        std::replace(state.records.begin(), state.records.end(), old, updated);
    };
    update(current_);
    for (Step& step : undo_)
        update(step.state);
    for (Step& step : redo_)
        update(step.state);
    *known = std::move(updated);
}

void UndoHistory::itemsReplaced() {
    // Taken out whether or not the records fit, so they cannot be applied to a later replacement.
    Records prepared = std::exchange(prepared_, {});
    // Records made for another list than the one in place are not used; an item changed since
    // its record was made (an empty record) is copied now.
    bool fits = prepared.size() == items_.size();
    // A matching count is not enough: each record must also be of the same concrete type as the
    // item in its place.
    for (std::size_t i = 0; fits && i < items_.size(); ++i)
        fits = !prepared[i] || typeid(*prepared[i]) == typeid(*items_[i]);
    // Falls back to copying the whole list.
    if (!fits) return clear();
    undo_.clear();
    redo_.clear();
    recordOf_.clear();
    recordOf_.reserve(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (!prepared[i]) prepared[i] = copyOf(*items_[i]);
        recordOf_.add(items_[i].get(), prepared[i]);
    }
    recordOf_.finish();
    // The index shares these records, so it is filled before they are moved into the state.
    current_ = State{std::move(prepared), selection_, readSelected_ ? readSelected_() : Selected{},
                     readTests_ ? std::make_shared<const TestValues>(readTests_()) : nullptr,
                     readScreenSize_ ? readScreenSize_() : Vector2{0, 0}};
    lastWasCommit_ = false;
}

namespace {
bool beforeByItem(const UndoHistory::RecordIndex::Entry& a, const UndoHistory::RecordIndex::Entry& b) {
    // std::less orders unrelated pointers consistently, which the plain operator does not promise.
    return std::less<>()(a.first, b.first);
}
} // namespace

void UndoHistory::RecordIndex::finish() {
    // Must follow the last add, since position searches by halves and needs sorted entries.
    std::sort(entries_.begin(), entries_.end(), beforeByItem);
}

std::size_t UndoHistory::RecordIndex::position(const CanvasItem* item) const {
    const auto at = std::lower_bound(
        entries_.begin(), entries_.end(), item,
        [](const Entry& entry, const CanvasItem* key) { return std::less<>()(entry.first, key); });
    return at != entries_.end() && at->first == item ? static_cast<std::size_t>(at - entries_.begin())
                                                     : entries_.size();
}

UndoHistory::Record* UndoHistory::RecordIndex::find(const CanvasItem* item) {
    const std::size_t at = position(item);
    // The pointer lasts only until entries are added or the index is replaced.
    return at < entries_.size() ? &entries_[at].second : nullptr;
}

UndoHistory::RecordIndex UndoHistory::RecordIndex::merged(const RecordIndex& known,
                                                          std::vector<Record>& knownNow, RecordIndex added,
                                                          RecordIndex fresh) {
    // A filtered run of a sorted index stays sorted: three sorted runs merge in one pass each.
    std::vector<Entry> listed;
    listed.reserve(knownNow.size());
    // knownNow runs parallel to known's entries and its records are moved out. With entries for A
    // and C, an empty slot for C and B added, the result holds A and B.
    for (std::size_t i = 0; i < knownNow.size(); ++i)
        if (knownNow[i]) listed.emplace_back(known.entries_[i].first, std::move(knownNow[i]));
    const auto mergedRuns = [](std::vector<Entry>& a, std::vector<Entry>& b) {
        // For a change to a few known items both other runs are empty, so the list passes through
        // without a merge.
        if (a.empty()) return std::move(b);
        if (b.empty()) return std::move(a);
        std::vector<Entry> both;
        both.reserve(a.size() + b.size());
        std::merge(std::make_move_iterator(a.begin()), std::make_move_iterator(a.end()),
                   std::make_move_iterator(b.begin()), std::make_move_iterator(b.end()),
                   std::back_inserter(both), beforeByItem);
        return both;
    };
    std::vector<Entry> knownAndAdded = mergedRuns(listed, added.entries_);
    RecordIndex out;
    out.entries_ = mergedRuns(knownAndAdded, fresh.entries_);
    return out;
}
