/*
 * Keeps the unread JSON parts of a layout attached to the right items when layouts are joined or
 * items are replaced by copies.
 */
#include <unordered_map>
#include <unordered_set>

#include "Drawlet/layouts/LayoutFormat.h"

void KeptJson::append(const KeptJson& other, std::size_t itemsBefore) {
    for (const Record& record : other.records)
        records.push_back({record.place + itemsBefore, record.json});
    items.insert(items.end(), other.items.begin(), other.items.end());
}

void KeptJson::rebind(const std::vector<std::shared_ptr<CanvasItem>>& list) {
    // Items that still have their extras are left out of the matching below, so none gets a second
    // set.
    std::unordered_set<const CanvasItem*> bound;
    bool anyGone = false;
    for (ItemExtras& extras : items) {
        if (const auto item = extras.item.lock()) {
            bound.insert(item.get());
            extras.record = itemRecordText(*item);
        } else {
            anyGone = true;
        }
    }
    if (!anyGone) return;
    std::unordered_multimap<std::string, std::shared_ptr<CanvasItem>> free;
    for (const auto& item : list)
        if (bound.count(item.get()) == 0) free.emplace(itemRecordText(*item), item);
    for (ItemExtras& extras : items) {
        if (!extras.item.expired()) continue;
        const auto found = free.find(extras.record);
        if (found == free.end()) continue;
        extras.item = found->second;
        // Each item is given away once, so two extras with equal records go to two different
        // items.
        free.erase(found);
    }
}
