/*
 * Keeps the extra selected items in step with a canvas list and a selectedIndex that other code
 * can change at any time. Nothing notifies it: the reading methods call sync first, which checks
 * each member against the list and repairs or drops what has moved. Changes to the selection end
 * in hold, which sets the primary before the extras. Throughout, the extras stay in list order
 * without the primary, and the lookups and merges depend on that order.
 */
#include "Drawlet/selection/ItemSelection.h"

#include <algorithm>
#include <iterator>

#include "Drawlet/Drawlet.h"
#include "Drawlet/canvas/ItemKinds.h"
#include "Drawlet/canvas/ItemPrefetch.h"
#include "Drawlet/editing/Editing.h"

namespace {
bool touches(const HitArea& a, const HitArea& b) {
    // Edges count: boxes that merely share a border touch, as do a right edge at 10 and a left
    // edge at 10.
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool holds(const HitArea& outer, const HitArea& inner) {
    return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
           inner.bottom <= outer.bottom;
}
} // namespace

ItemSelection::ItemSelection(Drawlet& plugin) : plugin_(plugin) {}

CanvasItem* ItemSelection::itemAt(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= plugin_.canvasItems.size()) return nullptr;
    return plugin_.canvasItems[static_cast<std::size_t>(index)].get();
}

bool ItemSelection::listedAt(const Member& member) const {
    const CanvasItem* const listed = itemAt(member.place);
    // The address alone is not enough, because a new item may be given the memory of a deleted
    // one; the serial tells them apart. The serial is read through the listed item, so a stale
    // member pointer is compared but not followed.
    return listed != nullptr && listed == member.item && listed->serial.value() == member.serial;
}

ItemSelection::Member ItemSelection::memberAt(std::int32_t index) const {
    const CanvasItem* const item = itemAt(index);
    // The empty member has place -1, which listedAt can never match, so the next sync treats it as
    // no primary.
    return item ? Member{item, item->serial.value(), index} : Member{nullptr, 0, -1};
}

void ItemSelection::sync() {
    // The remembered primary is looked for at the current selectedIndex rather than its old place.
    // If the item changed layers and selectedIndex followed it, the extras survive; if another
    // item is there now, or none, they are cleared.
    primary_.place = plugin_.selectedIndex;
    if (!listedAt(primary_)) {
        extras_.clear();
        primary_ = memberAt(plugin_.selectedIndex);
        return;
    }
    // The primary is never among the extras: set() leaves it out, and another primary ends them.
    for (const Member& member : extras_)
        if (!listedAt(member)) return relocate();
}

void ItemSelection::relocate() {
    const auto& items = plugin_.canvasItems;
    std::vector<std::pair<std::uint64_t, std::int32_t>> listed; // serial, place
    listed.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        listed.emplace_back(items[i]->serial.value(), static_cast<std::int32_t>(i));
    // Sorting once by serial lets each member be found by binary search instead of a walk through
    // the whole list.
    std::sort(listed.begin(), listed.end());
    for (Member& member : extras_) {
        // Real places start at 0, so a pair with place -1 sorts just before the listed pair of the
        // same serial: searching for (7, -1) lands on (7, 3).
        const auto found =
            std::lower_bound(listed.begin(), listed.end(), std::make_pair(member.serial, std::int32_t{-1}));
        member.place = found != listed.end() && found->first == member.serial ? found->second : -1;
    }
    extras_.erase(std::remove_if(extras_.begin(), extras_.end(), [](const Member& m) { return m.place < 0; }),
                  extras_.end());
    // The surviving members may have changed order among themselves, and indexes and selectIn need
    // them sorted by place.
    std::sort(extras_.begin(), extras_.end(),
              [](const Member& a, const Member& b) { return a.place < b.place; });
}

std::vector<std::int32_t> ItemSelection::indexes() {
    sync();
    std::vector<std::int32_t> found;
    if (itemAt(plugin_.selectedIndex) == nullptr) return found;
    found.reserve(extras_.size() + 1);
    for (const Member& member : extras_)
        found.push_back(member.place);
    // The primary is slotted in by place: extras 2 and 5 with primary 4 give 2, 4, 5.
    found.insert(std::upper_bound(found.begin(), found.end(), plugin_.selectedIndex), plugin_.selectedIndex);
    return found;
}

std::size_t ItemSelection::size() {
    sync();
    return itemAt(plugin_.selectedIndex) ? extras_.size() + 1 : 0;
}

std::vector<char> ItemSelection::marks() {
    std::vector<char> marked(plugin_.canvasItems.size(), 0);
    for (std::int32_t index : indexes())
        marked[static_cast<std::size_t>(index)] = 1;
    return marked;
}

std::vector<CanvasItem*> ItemSelection::followers() {
    sync();
    std::vector<CanvasItem*> moving;
    for (const Member& member : extras_)
        if (!member.item->hidden && !member.item->locked) moving.push_back(itemAt(member.place));
    return moving;
}

void ItemSelection::choosePrimary(std::int32_t index) {
    // selectItem is called only when the primary really changes, so choosing the same one again
    // does not log it twice.
    if (index != plugin_.selectedIndex && itemAt(index) != nullptr) selectItem(plugin_, index);
    if (itemAt(index) == nullptr) plugin_.selectedIndex = -1;
    // Remembering the new primary here is what lets the extras live: without it the next sync
    // would see a different item at selectedIndex and clear them.
    primary_ = memberAt(index);
}

void ItemSelection::set(const std::vector<std::int32_t>& indexes, std::int32_t primary) {
    if (itemAt(primary) == nullptr) {
        // With no usable primary, the last listed index in the caller's own order is taken, which
        // is why this search comes before the sorting. With five items, 4, 9, 2 and primary -1
        // make 2 the primary and 4 the only extra; 9 is skipped.
        const auto last = std::find_if(indexes.rbegin(), indexes.rend(),
                                       [&](std::int32_t index) { return itemAt(index) != nullptr; });
        primary = last != indexes.rend() ? *last : -1;
    }
    std::vector<std::int32_t> places = indexes;
    if (!std::is_sorted(places.begin(), places.end())) std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    std::vector<Member> chosen;
    chosen.reserve(places.size());
    for (std::int32_t place : places)
        if (itemAt(place) != nullptr) chosen.push_back(memberAt(place));
    hold(chosen, primary);
}

void ItemSelection::hold(const std::vector<Member>& chosen, std::int32_t primary) {
    choosePrimary(primary);
    // The extras are emptied before chosen is read, so chosen must never be extras_ itself.
    extras_.clear(); // its room stays for the next selection
    if (itemAt(primary) == nullptr) return;
    std::copy_if(chosen.begin(), chosen.end(), std::back_inserter(extras_),
                 [&](const Member& m) { return m.place != primary; });
}

void ItemSelection::toggle(std::int32_t index) {
    if (itemAt(index) == nullptr) return;
    std::vector<std::int32_t> now = indexes();
    const auto at = std::find(now.begin(), now.end(), index);
    if (at == now.end()) {
        now.push_back(index);
        return set(now, index); // the item clicked last is the one the details pane shows
    }
    // When the primary leaves, the last remaining item in list order takes over: 1, 4, 6 with
    // primary 4 becomes 1, 6 with primary 6. Removing any other item keeps the primary, and
    // removing the only one selects nothing.
    now.erase(at);
    set(now, index == plugin_.selectedIndex ? (now.empty() ? -1 : now.back()) : plugin_.selectedIndex);
}

void ItemSelection::extendTo(std::int32_t index) {
    if (itemAt(index) == nullptr) return;
    // With no primary the range is just the clicked row. It may run either way, so 6 to 3 selects
    // 3 through 6, hidden and locked rows included.
    const std::int32_t from = itemAt(plugin_.selectedIndex) ? plugin_.selectedIndex : index;
    std::vector<std::int32_t> range;
    for (std::int32_t i = std::min(from, index); i <= std::max(from, index); ++i)
        range.push_back(i);
    set(range, from); // the anchor of the range stays the primary, so a second Shift+click re-ranges
}

void ItemSelection::selectAll() {
    std::vector<std::int32_t> all;
    // The layer is used as the item's index, so it must equal the item's place in the list.
    for (const auto& item : plugin_.canvasItems)
        if (!item->hidden && !item->locked) all.push_back(item->layer);
    const bool primaryIn = std::find(all.begin(), all.end(), plugin_.selectedIndex) != all.end();
    set(all, primaryIn ? plugin_.selectedIndex : (all.empty() ? -1 : all.back()));
}

bool ItemSelection::selectIn(const HitArea& rectangle, bool wholly, bool add) {
    std::vector<Member>& chosen = chosen_;
    chosen.clear();
    const Vector2 canvas = plugin_.canvasSize.seen();
    const auto& items = plugin_.canvasItems;
    bool grouped = false;
    // Each chosen item's serial is read here, while the test has its record at hand.
    for (std::size_t i = 0; i < items.size(); ++i) {
        prefetchAhead(items, i, false);
        const CanvasItem& item = *items[i];
        if (item.hidden || item.locked) continue;
        const std::optional<HitArea> area = itemArea(item, canvas);
        if (!area || !(wholly ? holds(rectangle, *area) : touches(rectangle, *area))) continue;
        // Only items caught by this rectangle count, not those already selected.
        grouped = grouped || !item.group.empty();
        chosen.emplace_back(&item, item.serial.value(), static_cast<std::int32_t>(i));
    }
    // The loop runs in list order, so the last match has the highest place. With no match and no
    // adding, -1 clears the selection.
    const std::int32_t topmost = chosen.empty() ? -1 : chosen.back().place;
    if (!add || itemAt(plugin_.selectedIndex) == nullptr) {
        hold(chosen, topmost);
        return grouped;
    }
    // Places and members must be current before they are merged by place, and sync also refreshes
    // primary_.place.
    sync();
    std::vector<Member> had = extras_;
    had.insert(std::upper_bound(had.begin(), had.end(), primary_.place,
                                [](std::int32_t place, const Member& m) { return place < m.place; }),
               primary_);
    std::vector<Member> both;
    both.reserve(had.size() + chosen.size());
    const auto byPlace = [](const Member& a, const Member& b) { return a.place < b.place; };
    // Both inputs are in list order, as the merge requires, so an item present in both ends up
    // side by side and one is removed: 2, 5 merged with 3, 5 gives 2, 3, 5, 5 and then 2, 3, 5.
    std::merge(had.begin(), had.end(), chosen.begin(), chosen.end(), std::back_inserter(both), byPlace);
    both.erase(std::unique(both.begin(), both.end(),
                           [](const Member& a, const Member& b) { return a.place == b.place; }),
               both.end());
    // Adding leaves the primary alone, even when the rectangle caught items further down the list.
    hold(both, plugin_.selectedIndex);
    return grouped;
}
