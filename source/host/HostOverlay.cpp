/*
 * Draws the host's Dear ImGui windows and the open plugin windows, once for each call of draw.
 * Each frame first follows a changed display size, then draws the menu bar, the host windows whose
 * show flags are set, and last the plugins' own windows. The show flags are shared by the console
 * commands, the Host menu and the windows' close crosses. The plugins' render calls go through
 * guardedUiCall, and a plugin's new window is moved onto the display after it has been drawn for
 * the first time.
 */
#include "host/HostOverlay.h"

#include <algorithm>
#include <imgui.h>
#include <imgui_internal.h>
#include <set>

#include "host/GamePublisher.h"
#include "host/PluginGuard.h"
#include "host/PluginLibrary.h"
#include "pluginsdk/HostRuntime.h"

namespace {
// Fixed first positions keep scripted clicks reproducible. None of the host's windows covers the
// canvas's top-left corner, where a plugin's new items appear: the settings keep to the top-right,
// the console and the game panel to the left below the corner, the menu to the bottom-right.
const ImVec2 settingsSize(520, 420);
const float settingsMargin = 10;
const ImVec2 consolePosition(10, 770);
const ImVec2 gamePosition(10, 480);
const ImVec2 gameSize(360, 220);
const ImVec2 pluginWindowPosition(560, 60);

// A host window's first place, moved in where the screen is too small for the usual one.
ImVec2 firstPlace(ImVec2 usual, ImVec2 size) {
    // On a 1280x720 display the 700x300 console, usually at (10, 770), goes to y = 720 - 300 = 420
    // and keeps x = 10. The outer max wins when the window is larger than the display: the place
    // is then 0, so the top-left part stays visible.
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    return ImVec2(std::max(0.0f, std::min(usual.x, display.x - size.x)),
                  std::max(0.0f, std::min(usual.y, display.y - size.y)));
}

// The context also keeps windows that are not drawn at present, so a window missing from this set
// has truly not existed before.
std::set<ImGuiWindow*> allWindows() {
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    return std::set<ImGuiWindow*>(g.Windows.begin(), g.Windows.end());
}

// Child windows, popups and tooltips are placed by ImGui in relation to something else, so only
// the remaining windows may be moved.
bool isTopLevel(const ImGuiWindow* window) {
    const auto childKinds = ImGuiWindowFlags_ChildWindow | ImGuiWindowFlags_Popup | ImGuiWindowFlags_Tooltip;
    return (window->Flags & childKinds) == 0;
}

// Moves a window whose title bar or close cross lies off the display back in.
void moveOnScreen(ImGuiWindow* window) {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // The same clamping as in firstPlace, but from the window's present place and size.
    const ImVec2 place(std::max(0.0f, std::min(window->Pos.x, display.x - window->Size.x)),
                       std::max(0.0f, std::min(window->Pos.y, display.y - window->Size.y)));
    if (place.x != window->Pos.x || place.y != window->Pos.y) ImGui::SetWindowPos(window->Name, place);
}

// The fixed first place suits a big screen; on a small one the plugin's new window is moved in,
// so that its title bar and close cross can be reached. True once there was such a window.
bool moveNewWindowsOnScreen(const std::set<ImGuiWindow*>& before) {
    bool found = false;
    for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
        // Active tells that the window was submitted in this frame. Windows known before the
        // plugin drew belong to the host or to other plugins and are left where they are.
        if (before.count(window) != 0 || !isTopLevel(window) || !window->Active) continue;
        found = true;
        moveOnScreen(window);
    }
    return found;
}
} // namespace

// The lambdas keep a pointer to this overlay, so it must stay alive, and at the same address, for
// as long as the runtime can run these commands.
void HostOverlay::registerCommands(HostRuntime& runtime) {
    runtime.registerCommand("togglesettings", [this](const std::string&) { showSettings = !showSettings; });
    runtime.registerCommand("toggleconsole", [this](const std::string&) { showConsole = !showConsole; });
    runtime.registerCommand("togglegame", [this](const std::string&) { showGame = !showGame; });
}

void HostOverlay::draw(HostRuntime& runtime, const std::vector<std::unique_ptr<PluginLibrary>>& plugins,
                       const GamePublisher& game) {
    // Comes before the windows are drawn, so that they appear at their corrected places in this
    // same frame.
    followDisplaySize();
    drawMenuBar(runtime, plugins);
    if (showSettings) drawSettings(runtime, plugins);
    if (showConsole) drawConsole(runtime);
    if (showGame) drawGame(runtime, game);
    for (const auto& library : plugins) {
        if (!library->windowOpen || library->window() == nullptr) continue;
        ImGui::SetNextWindowPos(pluginWindowPosition, ImGuiCond_FirstUseEver);
        // The snapshot must be taken before renderWindow, as the windows that are new afterwards
        // are the plugin's. Once the plugin's window has been placed the set is not needed and
        // stays empty.
        const auto before = library->windowPlaced ? std::set<ImGuiWindow*>() : allWindows();
        guardedUiCall(runtime, library->record().className + std::string("'s window"),
                      [&] { library->window()->renderWindow(); });
        // Stays false while the plugin has shown no new window, so the search is repeated in the
        // next frame. Once true, the user may move the window partly off the display and it is
        // left there.
        if (!library->windowPlaced) library->windowPlaced = moveNewWindowsOnScreen(before);
    }
}

void HostOverlay::followDisplaySize() {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // display_ is zero until the first frame, which therefore only records the size and moves
    // nothing. Later any change of size, larger or smaller, checks the windows.
    if (display.x == display_.x && display.y == display_.y) return;
    // A smaller window would leave windows out of reach: every one is moved back in.
    if (display_.x > 0)
        for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows)
            if (isTopLevel(window)) moveOnScreen(window);
    display_ = display;
}

void HostOverlay::drawMenuBar(HostRuntime& runtime,
                              const std::vector<std::unique_ptr<PluginLibrary>>& plugins) {
    // A bar as small as its two menus at the bottom-right corner, laid out as the main menu bar is.
    const ImGuiStyle& style = ImGui::GetStyle();
    const float width = ImGui::CalcTextSize("Plugins").x + ImGui::CalcTextSize("Host").x +
                        style.ItemSpacing.x * 5 + style.DisplaySafeAreaPadding.x * 2;
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // The pivot (1, 1) puts the window's bottom-right corner, not its top-left one, at the
    // display's bottom-right corner.
    ImGui::SetNextWindowPos(display, ImGuiCond_Always, ImVec2(1, 1));
    ImGui::SetNextWindowSize(ImVec2(width, ImGui::GetFrameHeight()));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    // Without a zero minimum size, ImGui's default minimum could make the window taller than the
    // single frame height asked for.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(style.DisplaySafeAreaPadding.x, 0));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_MenuBar |
                                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing;
    const bool open = ImGui::Begin(hostMenuWindow, nullptr, flags) && ImGui::BeginMenuBar();
    // Popped before the menus are drawn, so that the opened menus have the normal style, and
    // before the early return, so that the style stack is balanced on both paths.
    ImGui::PopStyleVar(3);
    if (!open) {
        // ImGui wants End after each Begin, even one that returned false, but EndMenuBar only
        // after a BeginMenuBar that returned true.
        ImGui::End();
        return;
    }
    if (ImGui::BeginMenu("Plugins")) {
        for (const auto& library : plugins) {
            auto* window = library->window();
            if (window == nullptr) continue;
            const std::string title = window->menuTitle();
            // The tick shows windowOpen, but a click does not change it here: it runs the same
            // "togglemenu" command that a user or a script can run.
            if (ImGui::MenuItem(title.c_str(), nullptr, library->windowOpen))
                runtime.executeCommand("togglemenu " + window->menuName());
        }
        ImGui::EndMenu();
    }
    if (ImGui::BeginMenu("Host")) {
        ImGui::MenuItem("Settings", nullptr, &showSettings);
        ImGui::MenuItem("Console", nullptr, &showConsole);
        ImGui::MenuItem("Game", nullptr, &showGame);
        ImGui::EndMenu();
    }
    ImGui::EndMenuBar();
    ImGui::End();
}

void HostOverlay::drawSettings(HostRuntime& runtime,
                               const std::vector<std::unique_ptr<PluginLibrary>>& plugins) {
    // On a display 1920 wide this is x = 1920 - 520 - 10 = 1390, y = 10. FirstUseEver applies it
    // only to a window without a remembered place, so the user's own placing stays.
    const ImVec2 topRight(ImGui::GetIO().DisplaySize.x - settingsSize.x - settingsMargin, settingsMargin);
    ImGui::SetNextWindowPos(firstPlace(topRight, settingsSize), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(settingsSize, ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Plugin settings", &showSettings)) {
        for (const auto& library : plugins) {
            auto* settings = library->settings();
            if (settings == nullptr) continue;
            guardedUiCall(runtime, library->record().className + std::string("'s settings"), [&] {
                const std::string name = settings->pluginName();
                // The library's id keeps equal labels on two plugins' pages apart; ImGui would
                // otherwise take them for the same widget.
                ImGui::PushID(static_cast<int>(library->id()));
                if (ImGui::CollapsingHeader(name.c_str(), ImGuiTreeNodeFlags_DefaultOpen))
                    settings->renderSettings();
                ImGui::PopID();
            });
        }
    }
    ImGui::End();
}

void HostOverlay::drawConsole(HostRuntime& runtime) {
    ImGui::SetNextWindowPos(firstPlace(consolePosition, ImVec2(700, 300)), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(700, 300), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Console", &showConsole)) {
        // The negative height makes the log fill the window except for this strip, which holds the
        // command field.
        const float inputHeight = ImGui::GetFrameHeightWithSpacing();
        ImGui::BeginChild("##log", ImVec2(0, -inputHeight), false);
        const auto& lines = runtime.logLines();
        // The clipper submits only the lines in view, so a long log costs little to draw.
        ImGuiListClipper clipper;
        clipper.Begin(static_cast<int>(lines.size()));
        while (clipper.Step())
            for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i)
                ImGui::TextUnformatted(lines[static_cast<std::size_t>(i)].c_str());
        // Follows new lines only when the log is already scrolled to its end; someone reading
        // further up is not pulled away.
        if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
        ImGui::EndChild();
        if (ImGui::InputText("##command", consoleInput_, sizeof consoleInput_,
                             ImGuiInputTextFlags_EnterReturnsTrue)) {
            // InputText returns true only on Enter here. The buffer is emptied after the command
            // has run, and -1 gives the focus back to the field just drawn, so that the next
            // command can be typed at once.
            runtime.executeCommand(consoleInput_);
            consoleInput_[0] = '\0';
            ImGui::SetKeyboardFocusHere(-1);
        }
    }
    ImGui::End();
}

void HostOverlay::drawGame(HostRuntime& runtime, const GamePublisher& game) {
    ImGui::SetNextWindowPos(firstPlace(gamePosition, gameSize), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(gameSize, ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Game", &showGame)) {
        // RadioButton works on an int, so the mode is copied out and written back in each frame,
        // changed or not.
        int mode = static_cast<int>(runtime.gameMode);
        ImGui::RadioButton("None", &mode, static_cast<int>(GameMode::None));
        ImGui::SameLine();
        ImGui::RadioButton("Freeplay", &mode, static_cast<int>(GameMode::Freeplay));
        ImGui::SameLine();
        ImGui::RadioButton("Custom training", &mode, static_cast<int>(GameMode::CustomTraining));
        runtime.gameMode = static_cast<GameMode>(mode);
        bool hasCar = runtime.localCar.has_value();
        if (ImGui::Checkbox("Local car", &hasCar))
            runtime.localCar = hasCar ? std::optional<Vector>(Vector{}) : std::nullopt;
        // DragFloat3 edits three floats in a row starting at x, so Vector must keep x, y and z
        // next to each other. Unticking the box above removes the car, and with it this row.
        if (runtime.localCar) ImGui::DragFloat3("Location", &runtime.localCar->x, 1.0f);
        // What a live HUD reads this frame, so that a text's numbers can be checked against it.
        for (const std::string& name : game.published())
            if (const auto variable = runtime.findVariable(name))
                ImGui::Text("%s = %s", name.c_str(), variable->value.c_str());
    }
    ImGui::End();
}
