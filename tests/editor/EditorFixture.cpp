#include "EditorFixture.h"

#include <cstdlib>
#include <fstream>
#include <imgui_internal.h>
#include <stdexcept>

#include "Drawlet/FixedText.h"
#include "Drawlet/editor/EditorWindow.h"
#include "Drawlet/editor/SettingsPage.h"
#include "platform/Drives.h"
#include "support/ScratchFolder.h"

EditorFixture::EditorFixture()
    : folder(makeScratchFolder("drawlet-editor-")), ui([this] {
          if (windowShown) plugin.renderWindow();
          if (settingsShown) {
              ImGui::Begin("Drawlet v1.0");
              plugin.renderSettings();
              ImGui::End();
          }
      }) {
    platform::mapDrive('e', folder);
    connectToHost(plugin, runtime);
    plugin.setImGuiContext(reinterpret_cast<std::uintptr_t>(ImGui::GetCurrentContext()));
    // Like the host: the command shows or hides the named window and tells the plugin.
    runtime.registerCommand("togglemenu", [this](const std::string& name) {
        toggleRequests.push_back(name);
        // The request is recorded before this check, so tests also see names that are not the
        // plugin's own.
        if (name != plugin.menuName()) return;
        windowShown = !windowShown;
        if (windowShown)
            plugin.onOpen();
        else
            plugin.onClose();
    });
    selectedKindIndex = 0;
    writeFixedText(keyBindText, "F5");
    plugin.onOpen();
    // Room for the longest panel without scrolling.
    ImGui::GetIO().DisplaySize = ImVec2(1600.0f, 1200.0f);
    // Setting a window's place by name does nothing until that window exists, so one frame creates
    // it and the next lays it out at its new place and size.
    ui.runFrame();
    ImGui::SetWindowPos(plugin.windowTitle.c_str(), ImVec2(0.0f, 0.0f));
    ImGui::SetWindowSize(plugin.windowTitle.c_str(), ImVec2(1500.0f, 1150.0f));
    ui.runFrame();
}

EditorFixture::~EditorFixture() {
    platform::unmapDrive('e');
    // With an error code, a folder that cannot be deleted does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// Dear ImGui finds the hovered window from the layout of the frame before, so a second frame lets
// the hover settle.
void EditorFixture::hoverAt(ImVec2 point) {
    ImGui::GetIO().MousePos = point;
    ui.runFrame();
    ui.runFrame();
}

// Press and release need a frame each, since a click is read from the button's change between
// frames.
void EditorFixture::clickAt(ImVec2 point) {
    hoverAt(point);
    ImGuiIO& io = ImGui::GetIO();
    io.MouseDown[0] = true;
    ui.runFrame();
    io.MouseDown[0] = false;
    ui.runFrame();
}

// Dear ImGui draws the combo's entries itself, so they are found by their line in the popup.
void EditorFixture::chooseKind(int entry) {
    ui.click("Items", list);
    ui.runFrame(); // a popup settles its place in the frame after it opens
    ImGuiContext& g = *ImGui::GetCurrentContext();
    if (g.OpenPopupStack.empty() || g.OpenPopupStack.back().Window == nullptr)
        throw std::runtime_error("the combo did not open");
    const ImGuiWindow* popup = g.OpenPopupStack.back().Window;
    // Entries count from 0 and are aimed at mid-text: with font size 13 and spacing 4 a line is 17
    // high, so entry 2 is clicked 40.5 below the popup's first line.
    const float line = g.FontSize + g.Style.ItemSpacing.y;
    clickAt(ImVec2(popup->DC.CursorStartPos.x + 10.0f,
                   popup->DC.CursorStartPos.y + line * static_cast<float>(entry) + g.FontSize * 0.5f));
}

// Throws instead of returning null, so a missing label is named in the failure.
const RecordedItem& EditorFixture::item(const std::string& label, const std::string& scope) const {
    const RecordedItem* found = ui.find(label, scope);
    if (found == nullptr) throw std::runtime_error("no item \"" + label + "\" in " + scope);
    return *found;
}

bool EditorFixture::drawn(const std::string& label, const std::string& scope) const {
    return ui.find(label, scope) != nullptr;
}

bool EditorFixture::shows(const std::string& text, const std::string& scope) const {
    for (const std::string& shown : ui.texts(scope))
        if (shown == text) return true;
    return false;
}

const ShownText* EditorFixture::shownText(const std::string& text) const {
    for (const ShownText& shown : ui.lastFrame().texts)
        if (shown.text == text) return &shown;
    return nullptr;
}

// Where Dear ImGui puts the title bar buttons: the collapse arrow at the left end, the close
// cross at the right end, each a font-size square inside the frame padding.
ImVec2 EditorFixture::titleBarButton(bool closeButton) const {
    ImGuiContext& g = *ImGui::GetCurrentContext();
    ImGuiWindow* window = ImGui::FindWindowByName(plugin.windowTitle.c_str());
    if (window == nullptr) throw std::runtime_error("the editor window was never drawn");
    const ImRect title = window->TitleBarRect();
    const float y = title.Min.y + g.Style.FramePadding.y + g.FontSize * 0.5f;
    // With a title bar from x 0 to 1500, font size 13 and padding 4, the cross is at x 1489.5 and
    // the arrow at 10.5.
    if (closeButton) return ImVec2(title.Max.x - g.Style.FramePadding.x - g.FontSize * 0.5f, y);
    return ImVec2(title.Min.x + g.Style.FramePadding.x + g.FontSize * 0.5f, y);
}

std::filesystem::path EditorFixture::writeFile(const std::string& name,
                                               const std::vector<unsigned char>& bytes) const {
    const std::filesystem::path path = folder / name;
    // The unnamed stream closes at the end of this statement, so the file can be read as soon as
    // the path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}
