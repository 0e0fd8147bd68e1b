#include "Drawlet/selection/ItemSelection.h"

#include <algorithm>

#include "Drawlet/Drawlet.h"
#include "Drawlet/canvas/ItemKinds.h"
#include "Drawlet/canvas/ItemPrefetch.h"
#include "Drawlet/editing/Editing.h"

namespace {
bool touches(const HitArea& a, const HitArea& b) {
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

// Every item's layer is its index, so membership needs no search.
bool ItemSelection::inList(const CanvasItem* item) const {
    return item != nullptr && itemAt(item->layer) == item;
}

void ItemSelection::sync() {
    CanvasItem* const primary = itemAt(plugin_.selectedIndex);
    if (primary == nullptr || primary_.lock().get() != primary) {
        extras_.clear();
        primary_ = primary ? plugin_.canvasItems[static_cast<std::size_t>(plugin_.selectedIndex)]
                           : std::shared_ptr<CanvasItem>();
        return;
    }
    extras_.erase(
        std::remove_if(extras_.begin(), extras_.end(),
                       [&](const auto& item) { return item.get() == primary || !inList(item.get()); }),
        extras_.end());
}

std::vector<std::int32_t> ItemSelection::indexes() {
    sync();
    std::vector<std::int32_t> found;
    if (itemAt(plugin_.selectedIndex) == nullptr) return found;
    found.reserve(extras_.size() + 1);
    found.push_back(plugin_.selectedIndex);
    for (const auto& item : extras_)
        found.push_back(item->layer);
    std::sort(found.begin(), found.end());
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
    for (const auto& item : extras_)
        if (!item->hidden && !item->locked) moving.push_back(item.get());
    return moving;
}

void ItemSelection::choosePrimary(std::int32_t index) {
    if (index != plugin_.selectedIndex && itemAt(index) != nullptr) selectItem(plugin_, index);
    if (itemAt(index) == nullptr) plugin_.selectedIndex = -1;
    primary_ =
        itemAt(index) ? plugin_.canvasItems[static_cast<std::size_t>(index)] : std::shared_ptr<CanvasItem>();
}

void ItemSelection::set(const std::vector<std::int32_t>& indexes, std::int32_t primary) {
    std::vector<std::shared_ptr<CanvasItem>> chosen;
    chosen.reserve(indexes.size());
    for (std::int32_t index : indexes)
        if (index != primary && itemAt(index) != nullptr)
            chosen.push_back(plugin_.canvasItems[static_cast<std::size_t>(index)]);
    if (itemAt(primary) == nullptr && !chosen.empty()) {
        primary = chosen.back()->layer;
        chosen.pop_back();
    }
    choosePrimary(primary);
    extras_ = itemAt(primary) ? std::move(chosen) : std::vector<std::shared_ptr<CanvasItem>>{};
}

void ItemSelection::toggle(std::int32_t index) {
    if (itemAt(index) == nullptr) return;
    std::vector<std::int32_t> now = indexes();
    const auto at = std::find(now.begin(), now.end(), index);
    if (at == now.end()) {
        now.push_back(index);
        return set(now, index); // the item clicked last is the one the details pane shows
    }
    now.erase(at);
    set(now, index == plugin_.selectedIndex ? (now.empty() ? -1 : now.back()) : plugin_.selectedIndex);
}

void ItemSelection::extendTo(std::int32_t index) {
    if (itemAt(index) == nullptr) return;
    const std::int32_t from = itemAt(plugin_.selectedIndex) ? plugin_.selectedIndex : index;
    std::vector<std::int32_t> range;
    for (std::int32_t i = std::min(from, index); i <= std::max(from, index); ++i)
        range.push_back(i);
    set(range, from); // the anchor of the range stays the primary, so a second Shift+click re-ranges
}

void ItemSelection::selectAll() {
    std::vector<std::int32_t> all;
    for (const auto& item : plugin_.canvasItems)
        if (!item->hidden && !item->locked) all.push_back(item->layer);
    const bool primaryIn = std::find(all.begin(), all.end(), plugin_.selectedIndex) != all.end();
    set(all, primaryIn ? plugin_.selectedIndex : (all.empty() ? -1 : all.back()));
}

void ItemSelection::selectIn(const HitArea& rectangle, bool wholly, bool add) {
    std::vector<char> chosenMarks = add ? marks() : std::vector<char>();
    std::vector<std::int32_t> chosen;
    const Vector2 canvas = plugin_.canvasSize.seen();
    const auto& items = plugin_.canvasItems;
    std::int32_t topmost = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        prefetchAhead(items, i, false);
        const CanvasItem& item = *items[i];
        if (item.hidden || item.locked) continue;
        const std::optional<HitArea> area = itemArea(item, canvas);
        if (!area || !(wholly ? holds(rectangle, *area) : touches(rectangle, *area))) continue;
        topmost = item.layer;
        if (add)
            chosenMarks[static_cast<std::size_t>(item.layer)] = 1;
        else
            chosen.push_back(item.layer);
    }
    for (std::size_t i = 0; i < chosenMarks.size(); ++i)
        if (chosenMarks[i]) chosen.push_back(static_cast<std::int32_t>(i));
    const bool keepPrimary = add && itemAt(plugin_.selectedIndex) != nullptr;
    set(chosen, keepPrimary ? plugin_.selectedIndex : topmost);
}
