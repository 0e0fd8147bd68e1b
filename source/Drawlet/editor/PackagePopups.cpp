/*
 * Asks for the path that exporting a layout package, importing one or finding missing images
 * needs, then hands it to the plugin's LayoutPackages. The menu entries only store a request, with
 * a suggested path, in the editor state's packagePath; renderPackagePopups opens the popup asked
 * for and draws it. The three popups share that one request and its text buffer. A waiting offer
 * to find missing images enters by the same request once no other popup is in the way.
 */
#include "Drawlet/editor/PackagePopups.h"

#include <imgui.h>
#include <string>
#include <vector>

#include "Drawlet/Drawlet.h"
#include "Drawlet/editor/EditorState.h"
#include "Drawlet/editor/EscapeKey.h"
#include "Drawlet/packages/LayoutPackages.h"

namespace {
constexpr const char* exportPopup = "Export layout package";
constexpr const char* importPopup = "Import layout package";
constexpr const char* findPopup = "Find missing images";
constexpr std::size_t namesShown = 8;
constexpr float pathFieldWidth = 560.0f;

void pathField(PopupRequest<1024>& request, const char* label) {
    ImGui::Text("%s", label);
    ImGui::SetNextItemWidth(pathFieldWidth);
    // The path is edited in place in the shared buffer, so each popup's action reads what was
    // typed here.
    ImGui::InputText("##packagepath", request.text, sizeof request.text);
}

// Belongs after the popup's last action button, as it continues that line.
void cancelButton() {
    ImGui::SameLine();
    if (ImGui::Button("Cancel") || escapeClosesThisPopup()) ImGui::CloseCurrentPopup();
}

void renderMissingNames(const std::vector<std::string>& names) {
    std::string line;
    // At most eight names are written out: ten missing images give eight names and " and 2 more".
    for (std::size_t i = 0; i < names.size() && i < namesShown; ++i)
        line += (i == 0 ? "" : ", ") + names[i];
    // The test also keeps the unsigned subtraction from wrapping when there are fewer names than
    // the limit.
    if (names.size() > namesShown) line += " and " + std::to_string(names.size() - namesShown) + " more";
    // The names are passed as an argument, so a percent sign in one is not read as a format.
    ImGui::Text("Images not found: %s", line.empty() ? "none" : line.c_str());
}
} // namespace

void renderPackageMenuItems(Drawlet& plugin) {
    LayoutPackages& packages = *plugin.packages;
    PopupRequest<1024>& request = plugin.editor->packagePath;
    if (ImGui::MenuItem("Export layout package..."))
        request.ask(exportPopup, packages.suggestedPackagePath());
    if (ImGui::MenuItem("Import layout package..."))
        request.ask(importPopup, packages.suggestedPackagePath());
    // This popup takes a folder, so it starts from the images folder instead of a package path.
    if (ImGui::MenuItem("Find missing images...")) request.ask(findPopup, packages.imagesFolder());
    if (!packages.status.empty()) ImGui::TextDisabled("%s", packages.status.c_str());
}

void renderPackagePopups(Drawlet& plugin) {
    LayoutPackages& packages = *plugin.packages;
    PopupRequest<1024>& request = plugin.editor->packagePath;
    // The offer waits while another popup is up (the question about another screen size comes
    // with the same layout): two modal popups asked for at once would close each other.
    const bool otherPopup =
        request.popupToOpen != nullptr || ImGui::IsPopupOpen(nullptr, ImGuiPopupFlags_AnyPopupId);
    // The order of the test matters: while another popup is up, takeMissingImagesOffer is not
    // called at all, so the offer is left for a later frame.
    if (!otherPopup && packages.takeMissingImagesOffer()) request.ask(findPopup, packages.imagesFolder());
    if (request.popupToOpen != nullptr) ImGui::OpenPopup(request.popupToOpen);
    // Cleared so that the next frame does not open the same popup again.
    request.popupToOpen = nullptr;

    if (ImGui::BeginPopupModal(exportPopup, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::Text("The layout and every image it uses, in one file to hand to another player.");
        pathField(request, "Package file:");
        if (ImGui::Button("Export")) {
            packages.exportPackage(request.text);
            // The popup closes whatever came of the export; packages.status is shown in the menu.
            ImGui::CloseCurrentPopup();
        }
        cancelButton();
        ImGui::EndPopup();
    }

    if (ImGui::BeginPopupModal(importPopup, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::Text("Its images go to the data folder's images folder.");
        pathField(request, "Package file:");
        if (ImGui::Button("Add to the items")) {
            // The second argument chooses between adding to the present items and replacing them.
            packages.importPackage(request.text, false);
            ImGui::CloseCurrentPopup();
        }
        ImGui::SameLine();
        if (ImGui::Button("Replace the layout")) {
            packages.importPackage(request.text, true);
            ImGui::CloseCurrentPopup();
        }
        cancelButton();
        ImGui::EndPopup();
    }

    if (ImGui::BeginPopupModal(findPopup, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        // The menu can open this popup when no image is missing, and the line then says "none".
        renderMissingNames(packages.missingImages());
        pathField(request, "Look for files of these names in the folder:");
        if (ImGui::Button("Find")) {
            packages.findMissingImages(request.text);
            ImGui::CloseCurrentPopup();
        }
        cancelButton();
        ImGui::EndPopup();
    }
}
