/*
 * Draws the menu that opens, saves, renames, deletes and copies layouts, and the modal popups that
 * ask for a name or a decision first. The work itself is done by the plugin's LayoutSession; these
 * functions only pass on what the user chose. A menu entry that needs an answer leaves a request
 * in the editor state's layoutName, and renderLayoutPopups turns it into an open popup. That step
 * cannot happen inside the menu, because ImGui ties a popup's id to the window and id stack it is
 * opened from, which must match where it is drawn.
 */
#include "Drawlet/editor/LayoutsMenu.h"

#include <imgui.h>
#include <string>

#include "Drawlet/Drawlet.h"
#include "Drawlet/editor/EditorState.h"
#include "Drawlet/editor/EscapeKey.h"
#include "Drawlet/editor/PackagePopups.h"
#include "Drawlet/layouts/LayoutSession.h"

namespace {
constexpr const char* saveAsPopup = "Save layout as";
constexpr const char* renamePopup = "Rename layout";
constexpr const char* deletePopup = "Delete layout";
constexpr const char* screenPopup = "Another screen size";

// A label shows only what comes before "##", and a name may hold it: the name is drawn as plain
// text over an entry without a label.
void renderOpenEntry(LayoutSession& layouts, const std::string& name, int index) {
    // Each entry has the same label "##layout", so the index is what tells their ids apart.
    ImGui::PushID(index);
    const float x = ImGui::GetCursorPosX();
    // The false argument measures the whole name: "a##b" gets the width of all four characters,
    // not only of "a". The height of 0 lets ImGui use the line height.
    const ImVec2 size(ImGui::CalcTextSize(name.c_str(), nullptr, false).x, 0.0f);
    if (ImGui::Selectable("##layout", name == layouts.name(), 0, size)) layouts.open(name);
    // Returns to the x where the entry began, so the name lands on top of the selectable instead
    // of to its right.
    ImGui::SameLine(x);
    ImGui::TextUnformatted(name.c_str());
    ImGui::PopID();
}

void renderOpenMenu(LayoutSession& layouts) {
    if (!ImGui::BeginMenu("Open", layouts.available())) return;
    closeOnEscape();
    const auto names = layouts.savedNames();
    if (names.empty()) ImGui::TextDisabled("No saved layouts");
    for (std::size_t i = 0; i < names.size(); ++i)
        renderOpenEntry(layouts, names[i], static_cast<int>(i));
    ImGui::EndMenu();
}

void renderImportMenu(LayoutSession& layouts) {
    if (!ImGui::BeginMenu("Import from clipboard")) return;
    closeOnEscape();
    // ImGui may return null here, which both entries below pass on as an empty text.
    const char* clipboard = ImGui::GetClipboardText();
    if (ImGui::MenuItem("Add to the items")) layouts.import(clipboard ? clipboard : "", false);
    if (ImGui::MenuItem("Replace the layout")) layouts.import(clipboard ? clipboard : "", true);
    ImGui::EndMenu();
}

// The name field with its two buttons; true when the user confirmed.
bool renderNamePopup(PopupRequest<65>& request, const char* popup, const char* confirm) {
    bool confirmed = false;
    if (!ImGui::BeginPopupModal(popup, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return false;
    ImGui::Text("Name (at most 64 characters):");
    // The field takes the keyboard as the popup opens, the suggestion selected, so a name typed
    // at once replaces it.
    if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
    // With EnterReturnsTrue the result means Enter was pressed, not that the text changed.
    const bool entered =
        ImGui::InputText("##layoutname", request.text, sizeof request.text,
                         ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_AutoSelectAll);
    // Checked again each frame, after the field is drawn, so the message and the buttons follow
    // the text as typed.
    const std::string problem = checkLayoutName(request.text);
    if (!problem.empty()) ImGui::TextDisabled("%s", problem.c_str());
    // The button is tested first so that it is still drawn in the frame where Enter is pressed. A
    // name with a problem leaves the popup open.
    if ((ImGui::Button(confirm) || entered) && problem.empty()) {
        confirmed = true;
        ImGui::CloseCurrentPopup();
    }
    ImGui::SameLine();
    if (ImGui::Button("Cancel") || escapeClosesThisPopup()) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    return confirmed;
}
} // namespace

void renderLayoutsMenu(Drawlet& plugin) {
    LayoutSession& layouts = *plugin.layouts;
    PopupRequest<65>& request = plugin.editor->layoutName;
    if (ImGui::BeginMenu("Layouts")) {
        closeOnEscape();
        if (ImGui::MenuItem("New")) layouts.newLayout();
        renderOpenMenu(layouts);
        if (ImGui::MenuItem("Save", nullptr, false, layouts.available())) layouts.save();
        if (ImGui::MenuItem("Save As...", nullptr, false, layouts.available()))
            request.ask(saveAsPopup, layouts.name());
        if (ImGui::MenuItem("Rename...", nullptr, false, layouts.available()))
            request.ask(renamePopup, layouts.name());
        // Deleting needs no text, so only the popup's name is set.
        if (ImGui::MenuItem("Delete...", nullptr, false, layouts.available()))
            request.popupToOpen = deletePopup;
        ImGui::Separator();
        if (ImGui::MenuItem("Export to clipboard")) {
            ImGui::SetClipboardText(layouts.exportText().c_str());
            layouts.status = "Copied the layout to the clipboard";
        }
        renderImportMenu(layouts);
        renderPackageMenuItems(plugin);
        if (!layouts.available()) ImGui::TextDisabled("The host gave no data folder: nothing is saved");
        if (!layouts.status.empty()) ImGui::TextDisabled("%s", layouts.status.c_str());
        ImGui::EndMenu();
    }
    // The open layout's name, marked while it has unsaved changes.
    ImGui::TextDisabled("%s%s", layouts.name().c_str(), layouts.unsaved() ? " *" : "");
}

void renderLayoutPopups(Drawlet& plugin) {
    LayoutSession& layouts = *plugin.layouts;
    PopupRequest<65>& request = plugin.editor->layoutName;
    // A request is used once: it is cleared below, or the popup would be opened anew in each
    // frame.
    if (request.popupToOpen != nullptr) ImGui::OpenPopup(request.popupToOpen);
    request.popupToOpen = nullptr;
    // The question comes back for as long as screenChange is set. The IsPopupOpen test keeps it
    // from being reopened while it is up.
    if (layouts.screenChange && !ImGui::IsPopupOpen(screenPopup)) ImGui::OpenPopup(screenPopup);

    if (renderNamePopup(request, saveAsPopup, "Save")) layouts.saveAs(request.text);
    if (renderNamePopup(request, renamePopup, "Rename")) layouts.rename(request.text);

    if (ImGui::BeginPopupModal(deletePopup, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::Text("Delete the layout \"%s\" and its backup? Its items leave the canvas.",
                    layouts.name().c_str());
        if (ImGui::Button("Delete")) {
            layouts.removeCurrent();
            ImGui::CloseCurrentPopup();
        }
        ImGui::SameLine();
        if (ImGui::Button("Cancel") || escapeClosesThisPopup()) ImGui::CloseCurrentPopup();
        ImGui::EndPopup();
    }

    if (ImGui::BeginPopupModal(screenPopup, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        // The popup can outlive the change it asks about, so the sizes are read only while there
        // is one.
        if (layouts.screenChange) {
            const auto& change = *layouts.screenChange;
            ImGui::Text("This layout was made on a %d x %d screen; this one is %d x %d.", change.madeOn.x,
                        change.madeOn.y, change.shownOn.x, change.shownOn.y);
        }
        if (ImGui::Button("Fit to this screen")) {
            layouts.fitToScreen();
            ImGui::CloseCurrentPopup();
        }
        ImGui::SameLine();
        // Escape counts as this answer, not as a bare close: with screenChange still set, the
        // question would return in the next frame.
        if (ImGui::Button("Keep pixel positions") || escapeClosesThisPopup()) {
            layouts.keepPixelPositions();
            ImGui::CloseCurrentPopup();
        }
        ImGui::EndPopup();
    }
    // Drawn last, so that its check for other open popups sees those opened above in the same
    // frame.
    renderPackagePopups(plugin);
}
