#include "Drawlet/images/FileBrowser.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <imgui.h>
#include <string>
#include <vector>

#include "Drawlet/Drawlet.h"
#include "Drawlet/FixedText.h"
#include "Drawlet/editor/EscapeKey.h"
#include "Drawlet/editor/FittedText.h"
#include "Drawlet/images/DirectoryListing.h"
#include "Drawlet/images/FirstFolder.h"
#include "platform/Drives.h"
#include "platform/ExplorerOrder.h"
#include "platform/FileSystem.h"
#include "platform/WindowsPath.h"
#include "pluginsdk/CVarManagerWrapper.h"

FileBrowserState textureBrowserState;
FileBrowserState tileBrowserState;
FileBrowserState rotatedTileBrowserState;

namespace {
constexpr int listedDriveCount = 24; // a to x; y and z are never offered

void renderFolderNamePopup(Drawlet& plugin, FileBrowserState& state, const std::string& directory) {
    if (!ImGui::BeginPopupModal("Folder Name", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
    // The user came to type a name: the keyboard goes to the field as the popup opens.
    if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
    ImGui::InputText("##newFloderNameInputText", state.newFolderName, sizeof state.newFolderName);
    if (ImGui::Button("Confirm", ImVec2(100, 25))) {
        try {
            // An existing folder (an empty name names the current one) is no error.
            platform::createFolder(platform::toHostPath(directory + "/" + state.newFolderName));
        } catch (const std::exception& error) {
            plugin.cvarManager->log(error.what());
        }
        ImGui::CloseCurrentPopup();
    }
    ImGui::SameLine();
    if (ImGui::Button("Cancel", ImVec2(100, 25)) || escapeClosesThisPopup()) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
}

// "<--", the drive combo and "New Folder". A step up or a drive choice already applies to the
// listing of this frame, so the directory is taken again from the state at the end.
void renderPathStrip(Drawlet& plugin, FileBrowserState& state, std::string& directory) {
    ImGui::BeginChild("##fullPath", ImVec2(ImGui::GetContentRegionAvail().x, 35), true);
    ImGui::Columns(2, nullptr, true);
    ImGui::SetColumnWidth(0, 40);
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + 3);
    if (ImGui::Selectable("<--", false))
        writeFixedText(state.currentDirectory, platform::parentOf(directory));
    ImGui::NextColumn();

    const std::vector<std::string> drives = plugin.listDrives();
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - 108);
    // No visible label; Dear ImGui refuses a wholly empty one (it would share the child's own id).
    if (ImGui::BeginCombo("##drive", state.currentDirectory)) {
        for (const std::string& drive : drives) {
            const std::string label = drive + ":/";
            if (ImGui::Selectable(label.c_str(), false)) writeFixedText(state.currentDirectory, label);
        }
        ImGui::EndCombo();
    }
    directory = state.currentDirectory;

    ImGui::SameLine();
    if (ImGui::Button("New Folder", ImVec2(100, 19))) {
        writeFixedText(state.newFolderName, "");
        ImGui::OpenPopup("Folder Name");
    }
    renderFolderNamePopup(plugin, state, directory);
    ImGui::Columns(1);
    ImGui::EndChild();
}

// A path that does not fit its field is refused whole: a cut path names another file.
bool fitsPathField(Drawlet& plugin, const std::string& path, std::size_t capacity) {
    if (path.size() < capacity) return true;
    plugin.cvarManager->log("error : the path is longer than " + std::to_string(capacity - 1) +
                            " characters and was not taken: " + path);
    return false;
}

// Every name starts after the room of a folder mark, so names line up whether marked or not.
float markRoom() {
    return ImGui::GetTextLineHeight() + ImGui::GetStyle().ItemInnerSpacing.x;
}

// A folder's tab and body, in a folder's colour, at the start of its row.
void drawFolderMark(const ImVec2& rowMin) {
    const float height = ImGui::GetTextLineHeight();
    const ImU32 colour = IM_COL32(230, 180, 70, 255);
    ImDrawList* drawList = ImGui::GetWindowDrawList();
    const ImVec2 body(rowMin.x + 1, rowMin.y + height * 0.3f);
    drawList->AddRectFilled(ImVec2(rowMin.x + 1, rowMin.y + height * 0.15f),
                            ImVec2(rowMin.x + height * 0.45f, body.y + 1), colour, 1.0f);
    drawList->AddRectFilled(body, ImVec2(rowMin.x + height, rowMin.y + height * 0.9f), colour, 1.0f);
}

// One listing row. The name is drawn as plain text over an unlabelled selectable whose id is
// the row's index, so any name ("##", "%s", non-ASCII) shows as it is and never acts as an id.
// A name too long for the row is cut and shown whole in a tooltip.
bool renderListingRow(int row, const std::string& name, bool selected, bool folder) {
    const ImVec2 start = ImGui::GetCursorPos();
    const std::string id = "##" + std::to_string(row);
    const bool clicked = ImGui::Selectable(id.c_str(), selected);
    const bool hovered = ImGui::IsItemHovered();
    if (folder) drawFolderMark(ImGui::GetItemRectMin());
    ImGui::SetCursorPos(ImVec2(start.x + markRoom(), start.y));
    bool cut = false;
    const std::string shown = fittedText(name, ImGui::GetContentRegionAvail().x, cut);
    ImGui::TextUnformatted(shown.c_str(), shown.c_str() + shown.size());
    if (cut && hovered) {
        ImGui::BeginTooltip();
        ImGui::TextUnformatted(name.c_str(), name.c_str() + name.size());
        ImGui::EndTooltip();
    }
    return clicked;
}

// Folders first, then image files. Only the rows in view are drawn: a folder may hold a hundred
// thousand entries.
void renderListingRows(Drawlet& plugin, FileBrowserState& state, const std::string& directory,
                       const FolderWatch::View& view) {
    const DirectoryListing& listing = *view.listing;
    const int folderCount = static_cast<int>(listing.folderNames.size());
    ImGuiListClipper clipper;
    clipper.Begin(folderCount + static_cast<int>(listing.imageNames.size()));
    while (clipper.Step()) {
        for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row) {
            if (row < folderCount) {
                const std::string& name = listing.folderNames[row];
                if (!renderListingRow(row, name, false, true)) continue;
                const std::string folder = platform::joinPath(directory, name);
                if (fitsPathField(plugin, folder, sizeof state.currentDirectory))
                    writeFixedText(state.currentDirectory, folder);
            } else {
                const int file = row - folderCount;
                const std::string& name = listing.imageNames[file];
                if (!renderListingRow(row, name, file == state.selectedFileIndex, false)) continue;
                state.selectedFileIndex = file;
                state.pickReading = view.complete ? 0 : view.reading;
                state.pickedName = view.complete ? std::string() : name;
            }
        }
    }
}

// A file picked while the folder was read in the file system's order stays picked where the
// complete listing, in Explorer's order, puts it.
void followPickIntoOrder(FileBrowserState& state, const FolderWatch::View& view) {
    if (!view.complete || state.pickReading == 0) return;
    const bool sameReading = state.pickReading == view.reading;
    state.pickReading = 0;
    if (!sameReading) return;
    const std::vector<std::string>& names = view.listing->imageNames;
    auto candidate =
        std::lower_bound(names.begin(), names.end(), state.pickedName, platform::comesBeforeInExplorer);
    // Names that differ only in case are equal in Explorer's order: the pick is the exact one among them.
    for (; candidate != names.end() && !platform::comesBeforeInExplorer(state.pickedName, *candidate);
         ++candidate)
        if (*candidate == state.pickedName) {
            state.selectedFileIndex = static_cast<std::int32_t>(candidate - names.begin());
            return;
        }
}

// Entries that could not be read are logged once as the browser arrives in a folder, not on
// every frame it stays there.
void reportUnreadableEntries(Drawlet& plugin, FileBrowserState& state, const std::string& directory,
                             const DirectoryListing& listing) {
    if (state.reportedDirectory == directory) return;
    state.reportedDirectory = directory;
    if (listing.unreadableEntries.empty()) return;
    std::string line = "error : skipped unreadable entries in " + directory + ":";
    for (const std::string& entry : listing.unreadableEntries)
        line += " " + entry;
    plugin.cvarManager->log(line);
}

// A folder that cannot be listed sends the browser to its parent; a root that cannot be read
// stays, and says so on every reading, until another drive is chosen. A folder still being read
// shows what has arrived under a line that counts it. The listing returned stays valid until the
// state's next look at its folder.
const DirectoryListing& renderListing(Drawlet& plugin, FileBrowserState& state,
                                      const std::string& directory) {
    static const DirectoryListing nothing;
    ImGui::BeginChild("##directories",
                      ImVec2(ImGui::GetContentRegionAvail().x, ImGui::GetWindowHeight() * 0.75f), true);
    FolderWatch::View view{&nothing, true, 0, 0};
    try {
        view = state.folder.look(directory, ImGui::GetTime());
        if (view.complete) {
            reportUnreadableEntries(plugin, state, directory, *view.listing);
            followPickIntoOrder(state, view);
        }
    } catch (const std::exception& error) {
        plugin.cvarManager->log(std::string("error : ") + error.what());
        writeFixedText(state.currentDirectory, platform::parentOf(directory));
        state.reportedDirectory.clear();
    }
    if (!view.complete) {
        const std::string reading = "Reading... " + std::to_string(view.entriesRead) + " entries";
        ImGui::TextUnformatted(reading.c_str(), reading.c_str() + reading.size());
    }
    renderListingRows(plugin, state, directory, view);
    ImGui::EndChild();
    return *view.listing;
}

void renderFileBrowser(Drawlet& plugin, FileBrowserState& state, HeapText<1024>& texturePath) {
    ImGui::SetNextWindowSize(ImVec2(600, 429));
    if (!ImGui::BeginPopupModal("Select an image", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
    const bool escaped = escapeClosesThisPopup(); // asked before the folder name's popup is drawn
    if (!state.placed) {
        state.placed = true;
        writeFixedText(state.currentDirectory, firstBrowserFolder());
    }
    std::string directory = state.currentDirectory;
    renderPathStrip(plugin, state, directory);
    const DirectoryListing& listing = renderListing(plugin, state, directory);

    if (ImGui::Button("Cancel", ImVec2(100, 30)) || escaped) ImGui::CloseCurrentPopup();
    ImGui::SameLine(ImGui::GetWindowWidth() - 108);
    if (ImGui::Button("Select", ImVec2(100, 30))) {
        // Only a file listed in this frame may be taken; otherwise the user has not picked one yet.
        const int index = state.selectedFileIndex;
        if (index >= 0 && index < static_cast<int>(listing.imageNames.size())) {
            const std::string path = platform::joinPath(directory, listing.imageNames[index]);
            if (fitsPathField(plugin, path, sizeof texturePath.chars())) {
                writeFixedText(texturePath, path);
                ImGui::CloseCurrentPopup();
            }
        }
    }
    ImGui::EndPopup();
}
} // namespace

void stopFolderReadings() {
    for (FileBrowserState* state : {&textureBrowserState, &tileBrowserState, &rotatedTileBrowserState})
        state->folder.stop();
}

std::vector<std::string> Drawlet::listDrives() {
    const DWORD mask = GetLogicalDrives();
    if (mask == 0) {
        // Reported, not fatal: ending the process here would take the game down with it.
        std::printf("Failed to acquire mask of drives.\n");
        cvarManager->log("Failed to acquire mask of drives.");
        return {};
    }
    std::printf("Drives available:\n");
    std::vector<std::string> drives;
    for (int bit = 0; bit < listedDriveCount; ++bit) {
        if ((mask & (DWORD{1} << bit)) == 0) continue;
        const char letter = static_cast<char>('a' + bit);
        std::printf("%c:\\ \n", letter);
        drives.push_back(std::string(1, letter));
    }
    return drives;
}

void Drawlet::renderTextureFileBrowser(std::shared_ptr<CanvasDrawTexture> item) {
    renderFileBrowser(*this, textureBrowserState, item->texturePath);
}

void Drawlet::renderTileFileBrowser(std::shared_ptr<CanvasDrawTile> item) {
    renderFileBrowser(*this, tileBrowserState, item->texturePath);
}

void Drawlet::renderRotatedTileFileBrowser(std::shared_ptr<CanvasDrawRotatedTile> item) {
    renderFileBrowser(*this, rotatedTileBrowserState, item->texturePath);
}
