/*
 * Finds groups by scanning the item list for equal tags and changes them by rewriting tags. The
 * selecting functions build a list of indexes and hand it to the selection together with the index
 * that leads. An item's layer serves as its index here, so layers must match positions in
 * canvasItems. The functions that group, free or rename finish their tag writes before reporting
 * one named change to itemChanges; regroupAdded reports nothing and leaves that to its caller
 * through its result.
 */
#include "Drawlet/groups/ItemGroups.h"

#include <algorithm>
#include <map>
#include <set>

#include "Drawlet/Drawlet.h"
#include "Drawlet/canvas/CanvasItems.h"
#include "Drawlet/selection/ItemSelection.h"
#include "pluginsdk/CVarManagerWrapper.h"

namespace {
using Items = std::vector<std::shared_ptr<CanvasItem>>;

// Looks only at items before `end`, so regroupAdded can ask for the names that stood before the
// new items; an `end` past the list is cut to its size.
GroupNames namesIn(const Items& items, std::size_t end) {
    GroupNames names;
    for (std::size_t i = 0; i < end && i < items.size(); ++i)
        if (!items[i]->group.empty()) names.emplace(items[i]->group.view());
    return names;
}

// "Group N", the first N no group takes.
std::string firstFreeName(const GroupNames& taken) {
    // Gaps are filled: with "Group 1" and "Group 3" taken, the result is "Group 2".
    for (std::size_t n = 1;; ++n) {
        std::string name = "Group " + std::to_string(n);
        if (taken.count(name) == 0) return name;
    }
}

// A group left with one member (its others went to another group) is no group any more.
void freeLoneMembers(Items& items) {
    // Counts the whole list before clearing a tag. If B leaves the pair A and B to join C, A is
    // found alone under the old name and its tag is emptied.
    std::map<std::string, std::vector<CanvasItem*>, std::less<>> members;
    for (const auto& item : items)
        if (!item->group.empty()) members[std::string(item->group.view())].push_back(item.get());
    for (auto& [name, group] : members)
        if (group.size() == 1) group.front()->group.set("");
}
} // namespace

std::vector<std::int32_t> groupMembers(const Drawlet& plugin, std::string_view name) {
    std::vector<std::int32_t> members;
    if (name.empty()) return members;
    for (const auto& item : plugin.canvasItems)
        if (item->group.view() == name) members.push_back(item->layer);
    return members;
}

GroupNames selectedGroups(Drawlet& plugin) {
    GroupNames names;
    // The indexes are used as positions without a range check, so the selection must not outlive a
    // shortened item list.
    for (std::int32_t index : plugin.selection->indexes())
        if (const GroupTag& group = plugin.canvasItems[static_cast<std::size_t>(index)]->group;
            !group.empty())
            names.emplace(group.view());
    return names;
}

void selectWithGroup(Drawlet& plugin, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= plugin.canvasItems.size()) return;
    std::vector<std::int32_t> members =
        groupMembers(plugin, plugin.canvasItems[static_cast<std::size_t>(index)]->group.view());
    // An ungrouped item has an empty tag, for which groupMembers finds nobody, so it is selected
    // alone.
    if (members.empty()) members.push_back(index);
    plugin.selection->set(members, index);
}

bool selectInsideGroup(Drawlet& plugin, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= plugin.canvasItems.size()) return false;
    if (plugin.canvasItems[static_cast<std::size_t>(index)]->group.empty()) return false;
    plugin.selection->set({index}, index);
    return true;
}

void toggleWithGroup(Drawlet& plugin, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= plugin.canvasItems.size()) return;
    const std::vector<std::int32_t> members =
        groupMembers(plugin, plugin.canvasItems[static_cast<std::size_t>(index)]->group.view());
    if (members.empty()) return plugin.selection->toggle(index);
    std::vector<std::int32_t> now = plugin.selection->indexes();
    // The clicked item decides for the whole group: if it is not selected the group joins, even
    // when other members already were.
    if (std::find(now.begin(), now.end(), index) == now.end()) {
        now.insert(now.end(), members.begin(), members.end());
        return plugin.selection->set(now, index);
    }
    now.erase(std::remove_if(now.begin(), now.end(),
                             [&](std::int32_t i) {
                                 return std::find(members.begin(), members.end(), i) != members.end();
                             }),
              now.end());
    // The primary item keeps its role if it is still selected, otherwise the last one left takes
    // it. Taking group {1, 2} out of {1, 2, 5} with 2 leading leaves {5} with 5 leading; an empty
    // selection gets -1.
    const bool primaryStays = std::find(now.begin(), now.end(), plugin.selectedIndex) != now.end();
    plugin.selection->set(now, primaryStays ? plugin.selectedIndex : (now.empty() ? -1 : now.back()));
}

void widenToGroups(Drawlet& plugin) {
    const GroupNames names = selectedGroups(plugin);
    if (names.empty()) return;
    std::vector<std::int32_t> now = plugin.selection->indexes();
    const std::size_t chosen = now.size();
    // One pass over the list for every group at once: a rectangle over a layout of many groups
    // would otherwise walk the list once per group.
    for (const auto& item : plugin.canvasItems)
        if (!item->group.empty() && names.count(item->group.view()) != 0) now.push_back(item->layer);
    // Members already selected were pushed a second time, so duplicates must go before the sizes
    // are compared. {4} with group {2, 4, 7} becomes {4, 2, 4, 7}, then {2, 4, 7}: three against
    // one, so the selection is set. An equal size means nothing joined and the selection is left
    // alone.
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    if (now.size() != chosen) plugin.selection->set(now, plugin.selectedIndex);
}

bool canGroup(Drawlet& plugin) {
    return plugin.selection->size() > 1;
}

void groupSelection(Drawlet& plugin) {
    const std::vector<std::int32_t> chosen = plugin.selection->indexes();
    if (chosen.size() < 2) return;
    // Chosen while the old tags still stand, so the new group cannot share a name with members
    // left behind in an old one.
    const std::string name = firstFreeName(namesIn(plugin.canvasItems, plugin.canvasItems.size()));
    for (std::int32_t index : chosen)
        plugin.canvasItems[static_cast<std::size_t>(index)]->group.set(name);
    freeLoneMembers(plugin.canvasItems);
    plugin.itemChanges.changed("Group");
}

void ungroupSelection(Drawlet& plugin) {
    // The names are copied out before any tag is cleared, so emptying a selected item's tag does
    // not hide its group from the members after it.
    const GroupNames names = selectedGroups(plugin);
    bool freed = false;
    for (const auto& item : plugin.canvasItems)
        if (!item->group.empty() && names.count(item->group.view()) != 0) {
            item->group.set("");
            freed = true;
        }
    if (freed) plugin.itemChanges.changed("Ungroup");
}

void ungroup(Drawlet& plugin, std::string_view shown) {
    const std::string name(shown); // the name may be a member's own, which the first change clears
    bool freed = false;
    for (const auto& item : plugin.canvasItems)
        if (!name.empty() && item->group.view() == name) {
            item->group.set("");
            freed = true;
        }
    if (freed) plugin.itemChanges.changed("Ungroup");
}

void renameGroup(Drawlet& plugin, std::string_view shown, std::string_view to) {
    const std::string from(shown); // the name may be a member's own, which the first change rewrites
    GroupTag wanted;
    wanted.set(to); // as the field will hold it: cut to its capacity
    if (from.empty() || wanted.view() == from) return;
    if (wanted.empty()) return plugin.cvarManager->log("Rename refused: a group needs a name");
    // The name differs from the group's own by now, so any member found belongs to another group,
    // and renaming would merge the two.
    if (!groupMembers(plugin, wanted.view()).empty())
        return plugin.cvarManager->log("Rename refused: there is a group named " +
                                       std::string(wanted.view()));
    for (const auto& item : plugin.canvasItems)
        if (item->group.view() == from) item->group = wanted;
    plugin.itemChanges.changed("Rename Group");
}

bool regroupAdded(Items& items, std::size_t from) {
    // Both the earlier names and the new members are collected before a tag is rewritten, so an
    // item given a new name is not met again under it.
    const std::set<std::string, std::less<>> before = namesIn(items, from);
    std::map<std::string, std::vector<CanvasItem*>, std::less<>> added;
    for (std::size_t i = from; i < items.size(); ++i)
        if (!items[i]->group.empty()) added[std::string(items[i]->group.view())].push_back(items[i].get());
    // The names that stay are taken before any new one is chosen, so no new name meets one of them.
    std::set<std::string, std::less<>> taken = before;
    for (const auto& [name, members] : added)
        if (members.size() > 1 && before.count(name) == 0) taken.insert(name);
    bool changed = false;
    // Say "Group 1" stood before, and the added items are two of "Group 1", two of "Group 2" and
    // one of "Group 3". "Group 2" stays, the pair of "Group 1" becomes "Group 3", since a lone
    // member's name is not reserved, and the lone item's tag is emptied.
    for (const auto& [name, members] : added) {
        if (members.size() > 1 && before.count(name) == 0) continue;
        const std::string given = members.size() > 1 ? firstFreeName(taken) : std::string();
        // Reserved at once, so the next renamed group in this loop gets a different name.
        if (!given.empty()) taken.insert(given);
        for (CanvasItem* member : members)
            member->group.set(given);
        changed = true;
    }
    return changed;
}
