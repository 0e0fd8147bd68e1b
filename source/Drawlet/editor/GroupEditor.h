#pragma once
// The editor's side of groups: the Group and Ungroup menu entries, a group's collapsible row in
// the items list (holding its members' rows) with its right-click menu, and the field that
// renames a group (in that menu and in the inspector).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Drawlet;

void renderGroupEntries(Drawlet& plugin); // "Group" (Ctrl+G) and "Ungroup" (Ctrl+Shift+G)
// The group's row; open, the members' rows under it, each drawn by `memberRow`. A click on the
// row selects the whole group.
void renderGroupRow(Drawlet& plugin, const std::string& name, const std::vector<std::int32_t>& members,
                    const std::vector<char>& selected, const std::function<void(std::int32_t)>& memberRow);
// The group's name, renamed when typing ends with Enter or by leaving the field.
void renderGroupNameField(Drawlet& plugin, std::string_view name);
