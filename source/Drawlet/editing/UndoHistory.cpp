#include "Drawlet/editing/UndoHistory.h"

#include <algorithm>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "Drawlet/canvas/ItemFields.h"
#include "Drawlet/canvas/ItemRecords.h"
#include "Drawlet/frame/SelectionDrag.h"

namespace {
const std::string nothing;

// The item's own copy: one allocation and a copy of its bytes. Copying through the field
// descriptions cost several times that, paid for every item of each layout opened.
std::shared_ptr<const CanvasItem> copyOf(const CanvasItem& item) {
    std::shared_ptr<const CanvasItem> record;
    visitKind(item, [&](const auto& kind) {
        using Kind = std::remove_cv_t<std::remove_reference_t<decltype(kind)>>;
        record = std::make_shared<const Kind>(kind);
    });
    return record;
}

template <class Kind, class = void> struct HasImage : std::false_type {};
template <class Kind>
struct HasImage<Kind, std::void_t<decltype(std::declval<Kind&>().image)>> : std::true_type {};
} // namespace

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
    recordOf_.clear();
    current_ = take();
    lastWasCommit_ = false;
}

UndoHistory::State UndoHistory::take() {
    State state;
    state.selection = selection_;
    state.records.reserve(items_.size());
    RecordIndex recordOf;
    recordOf.reserve(items_.size());
    for (const auto& item : items_) {
        const Record* known = recordOf_.find(item.get());
        Record record = known != nullptr && sameFields(**known, *item) ? *known : copyOf(*item);
        if (!record) continue; // not one of the nine kinds: nothing could restore it
        recordOf.add(item.get(), record);
        state.records.push_back(std::move(record));
    }
    recordOf.finish();
    recordOf_ = std::move(recordOf);
    return state;
}

void UndoHistory::commit(const std::string& what) {
    State after = take();
    const bool join = std::exchange(joinNext_, false);
    if (after.records == current_.records) {
        current_.selection = after.selection; // nothing to take back
        return;
    }
    if (join && lastWasCommit_ && !undo_.empty() && undo_.back().what == what) {
        undo_.back().selectionAfter = after.selection;
        current_ = std::move(after);
        return;
    }
    lastWasCommit_ = true;
    undo_.push_back(Step{what, std::move(current_), after.selection});
    if (undo_.size() > maxSteps) undo_.erase(undo_.begin());
    redo_.clear();
    current_ = std::move(after);
}

void UndoHistory::restore(const State& state, const std::string& what) {
    items_.clear();
    recordOf_.clear();
    for (const Record& record : state.records) {
        std::shared_ptr<CanvasItem> item = cloneItem(*record);
        item->layer = static_cast<std::int32_t>(items_.size());
        recordOf_.add(item.get(), record);
        items_.push_back(std::move(item));
    }
    recordOf_.finish();
    selection_ = std::min(state.selection, static_cast<std::int32_t>(items_.size()) - 1);
    current_ = state;
    current_.selection = selection_;
    pointerDrag.item = nullptr; // the dragged item is gone
    lastWasCommit_ = false;
    // Autosave hears of it like any change; the history itself does not make it a step.
    restoring_ = true;
    changes_.changed(what);
    restoring_ = false;
}

void UndoHistory::undo() {
    if (undo_.empty() || editing_) return;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    // Redone, the change brings back the selection it left, not the one since.
    State redone = current_;
    redone.selection = step.selectionAfter;
    redo_.push_back(Step{step.what, std::move(redone)});
    restore(step.state, "Undo " + step.what);
}

void UndoHistory::redo() {
    if (redo_.empty() || editing_) return;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(Step{step.what, current_, step.state.selection});
    restore(step.state, "Redo " + step.what);
}

void UndoHistory::noteSelection() {
    if (!editing_) current_.selection = selection_;
}

void UndoHistory::itemsChanged(std::string_view what) {
    if (restoring_) return;
    if (editing_)
        pendingWhat_ = what;
    else
        commit(std::string(what));
}

void UndoHistory::editBegan() {
    editing_ = true;
    pendingWhat_.clear();
}

void UndoHistory::editEnded() {
    editing_ = false;
    if (!pendingWhat_.empty()) commit(pendingWhat_);
    pendingWhat_.clear();
}

UndoHistory::Records UndoHistory::recordsOf(const Items& items) {
    Records records;
    records.reserve(items.size());
    for (const auto& item : items)
        records.push_back(copyOf(*item));
    return records;
}

void UndoHistory::prepareReplacement(Records records) {
    prepared_ = std::move(records);
}

void UndoHistory::imageLanded(const CanvasItem& item) {
    Record* known = recordOf_.find(&item);
    if (known == nullptr) return;
    const Record old = *known;
    Record updated;
    visitKind(const_cast<CanvasItem&>(*old), [&](const auto& kind) {
        using Kind = std::remove_cv_t<std::remove_reference_t<decltype(kind)>>;
        auto copy = std::make_shared<Kind>(kind);
        if constexpr (HasImage<Kind>::value) {
            const auto& landed = static_cast<const Kind&>(item);
            copy->image = landed.image;
            copy->loaded = landed.loaded;
        }
        updated = std::move(copy);
    });
    const auto update = [&](State& state) {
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
    Records prepared = std::exchange(prepared_, {});
    // Records made for another list than the one in place are not used; an item changed since
    // its record was made (an empty record) is copied now.
    bool fits = prepared.size() == items_.size();
    for (std::size_t i = 0; fits && i < items_.size(); ++i)
        fits = !prepared[i] || typeid(*prepared[i]) == typeid(*items_[i]);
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
    current_ = State{std::move(prepared), selection_};
    lastWasCommit_ = false;
}

void UndoHistory::RecordIndex::finish() {
    std::sort(entries_.begin(), entries_.end(),
              [](const auto& a, const auto& b) { return std::less<>()(a.first, b.first); });
}

const UndoHistory::Record* UndoHistory::RecordIndex::find(const CanvasItem* item) const {
    const auto at = std::lower_bound(
        entries_.begin(), entries_.end(), item,
        [](const auto& entry, const CanvasItem* key) { return std::less<>()(entry.first, key); });
    return at != entries_.end() && at->first == item ? &at->second : nullptr;
}
