/*
 * Lets groups be made, dissolved, selected and renamed from the menus and the items list. The
 * typed name lives in the plugin's editor state, because the rename field is drawn anew each frame
 * and one buffer serves every place that shows it.
 */
#include "Drawlet/editor/GroupEditor.h"

#include <algorithm>
#include <imgui.h>

#include "Drawlet/Drawlet.h"
#include "Drawlet/editor/EditorState.h"
#include "Drawlet/editor/EscapeKey.h"
#include "Drawlet/groups/ItemGroups.h"
#include "Drawlet/selection/ItemSelection.h"

void renderGroupEntries(Drawlet& plugin) {
    if (ImGui::MenuItem("Group", "Ctrl+G", false, canGroup(plugin))) groupSelection(plugin);
    if (ImGui::MenuItem("Ungroup", "Ctrl+Shift+G", false, !selectedGroups(plugin).empty()))
        ungroupSelection(plugin);
}

// The members must hold at least one index, and each must lie within the selection marks.
void renderGroupRow(Drawlet& plugin, const std::string& name, const std::vector<std::int32_t>& members,
                    const std::vector<char>& selected, const std::function<void(std::int32_t)>& memberRow) {
    const bool whole =
        std::all_of(members.begin(), members.end(), [&](std::int32_t i) { return selected[std::size_t(i)]; });
    const std::string label = name + "  (" + std::to_string(members.size()) + " items)##group:" + name;
    const ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_OpenOnDoubleClick |
                                     ImGuiTreeNodeFlags_SpanAvailWidth | ImGuiTreeNodeFlags_DefaultOpen |
                                     (whole ? ImGuiTreeNodeFlags_Selected : 0);
    const bool open = ImGui::TreeNodeEx(label.c_str(), flags);
    // A click on the arrow only folds or unfolds the row. With members 2, 4 and 5, a click
    // elsewhere on it keeps 4 primary if it was, while a primary 7 gives way to 2.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) {
        const bool primaryIn =
            std::find(members.begin(), members.end(), plugin.selectedIndex) != members.end();
        plugin.selection->set(members, primaryIn ? plugin.selectedIndex : members.front());
    }
    // Has to come before the member rows, as it attaches to the last widget drawn.
    if (ImGui::BeginPopupContextItem()) {
        closeOnEscape();
        renderGroupNameField(plugin, name);
        if (ImGui::MenuItem("Ungroup")) ungroup(plugin, name);
        ImGui::EndPopup();
    }
    if (!open) return;
    for (std::int32_t index : members)
        memberRow(index);
    ImGui::TreePop();
}

void renderGroupNameField(Drawlet& plugin, std::string_view name) {
    GroupNameEdit& edit = plugin.editor->groupName;
    ImGui::PushID("##groupName");
    const ImGuiID field = ImGui::GetID("Group name");
    // While nobody types in it, the field shows the group's name as it stands.
    if (edit.typingIn != field) writeFixedText(edit.text, name);
    const bool entered =
        ImGui::InputText("Group name", edit.text, sizeof edit.text, ImGuiInputTextFlags_EnterReturnsTrue);
    const bool left = ImGui::IsItemDeactivatedAfterEdit();
    // Only the field holding the claim gives it up, so an idle field cannot clear another's. In
    // the frame typing ends, the claim still stood at the refill above, so the typed name is
    // intact for the rename below.
    if (ImGui::IsItemActive())
        edit.typingIn = field;
    else if (edit.typingIn == field)
        edit.typingIn = 0;
    if (entered || left) renameGroup(plugin, name, edit.text);
    ImGui::PopID();
}
