#pragma once
// Groups: named sets of items that are selected, moved, hidden, locked, copied and aligned as
// one. A group is its members' group tag (GroupTag), so this room keeps no state of its own: what
// a group is lives in the item records, and saving, copying and undo carry it with them. Grouping
// acts by selecting: selecting a group selects its members, and the selection's operations do the
// rest. Each change here is one undo step.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class Drawlet;
struct CanvasItem;

// The members of the group of that name, in list order; none for an empty name.
std::vector<std::int32_t> groupMembers(const Drawlet& plugin, std::string_view name);
using GroupNames = std::set<std::string, std::less<>>; // looked up by a member's tag in place
// The names of the groups the selected items belong to.
GroupNames selectedGroups(Drawlet& plugin);

// A click on the item: it and the other members of its group, the item the primary one.
void selectWithGroup(Drawlet& plugin, std::int32_t index);
// A double-click reaches a grouped item alone; false for an item of no group (nothing done).
bool selectInsideGroup(Drawlet& plugin, std::int32_t index);
// Ctrl+click: the item's whole group joins the selection (the item leading) or leaves it.
void toggleWithGroup(Drawlet& plugin, std::int32_t index);
// Each group a selected item belongs to comes in whole (after a selection rectangle).
void widenToGroups(Drawlet& plugin);

bool canGroup(Drawlet& plugin);         // two items at least are selected
void groupSelection(Drawlet& plugin);   // into a new group, leaving the groups they were in
void ungroupSelection(Drawlet& plugin); // the groups of the selected items end, every member freed
void ungroup(Drawlet& plugin, std::string_view name);
// Refused with one console line when the new name is empty or another group's.
void renameGroup(Drawlet& plugin, std::string_view from, std::string_view to);

// Items from `from` on were just added (pasted, copied, imported): each group among them takes a
// name no earlier item's group has, so it never merges with a group already there, and a lone
// member is no group. True when a tag changed.
bool regroupAdded(std::vector<std::shared_ptr<CanvasItem>>& items, std::size_t from);
