#include "Drawlet/Drawlet.h"

#include <imgui.h>

#include "Drawlet/anchors/Anchoring.h"
#include "Drawlet/boundary/ImGuiBuild.h"
#include "Drawlet/editing/Editing.h"
#include "Drawlet/editing/SelectionWatch.h"
#include "Drawlet/editor/EditorState.h"
#include "Drawlet/images/FileBrowser.h"
#include "Drawlet/images/LoadProblems.h"
#include "Drawlet/layouts/LayoutSession.h"
#include "Drawlet/live/LiveData.h"
#include "Drawlet/packages/LayoutPackages.h"
#include "Drawlet/preview/ScreenPreview.h"
#include "Drawlet/selection/ItemSelection.h"
#include "Drawlet/selection/SelectionCanvas.h"
#include "pluginsdk/CVarManagerWrapper.h"
#include "pluginsdk/GameWrapper.h"
#include "pluginsdk/PluginExports.h"

std::shared_ptr<Gantry::Plugin::GantryPlugin> pluginSingleton;

extern "C" {
PLUGIN_EXPORT std::uintptr_t getPlugin() {
    if (!pluginSingleton) {
        // Deleted through the settings interface, the one base with a virtual destructor.
        pluginSingleton = std::shared_ptr<Drawlet>(new Drawlet, [](Drawlet* plugin) {
            delete static_cast<Gantry::Plugin::PluginSettingsWindow*>(plugin);
        });
    }
    return reinterpret_cast<std::uintptr_t>(&pluginSingleton);
}

PLUGIN_EXPORT void deleteMe() {
    pluginSingleton.reset();
}

PLUGIN_EXPORT PluginExportRecord exports = {
    GANTRY_SDK_VERSION,         __FILE__,   "Drawlet", "A tool to render and visualize canvas", "1.1",
    GANTRY_PLUGINTYPE_FREEPLAY, &getPlugin, &deleteMe,
};
}

Drawlet::Drawlet()
    : layouts(std::make_shared<LayoutSession>(*this)), editing(std::make_shared<Editing>(*this)),
      packages(std::make_shared<LayoutPackages>(*this)), editor(std::make_shared<EditorState>()),
      live(std::make_shared<LiveData>(itemChanges)), selection(std::make_shared<ItemSelection>(*this)),
      selectionCanvas(std::make_shared<SelectionCanvas>(*this)),
      loadProblems(std::make_shared<LoadProblems>()), anchoring(std::make_shared<Anchoring>(*this)),
      preview(std::make_shared<ScreenPreview>()) {
    editing->keepTestValues(); // the live data and the selection are made after the editing room
    editing->keepSelection();
    editing->keepScreenSize();
}

void Drawlet::onLoad() {
    cvarManager->registerCvar("drawlet_carposx", "0", "car pos x", true, false, 0.0f, false, 0.0f, true);
    cvarManager->registerCvar("drawlet_carposy", "0", "car pos z", true, false, 0.0f, false, 0.0f, true);
    cvarManager->registerCvar("drawlet_carposz", "0", "car pos y", true, false, 0.0f, false, 0.0f, true);
    // A drag moves the selected item inside drawCanvas; the report makes it one edit.
    gameWrapper->RegisterDrawable([this, drag = std::make_shared<CanvasDragReport>()](CanvasWrapper canvas) {
        drawCanvas(canvas);
        drag->afterFrame(*this);
        layouts->tick();
    });
    editing->start();
    anchoring->start();
    live->start(*cvarManager);
    layouts->start();
}

void Drawlet::onUnload() {
    layouts->stop();
    stopFolderReadings(); // no thread may be left in the library's code when the host unmaps it
    loadProblems->finish();
}

std::string Drawlet::menuName() {
    return "DrawletMenu";
}

std::string Drawlet::menuTitle() {
    return windowTitle;
}

void Drawlet::setImGuiContext(std::uintptr_t context) {
    auto* handed = reinterpret_cast<ImGuiContext*>(context);
    const std::string problem = handed ? imguiContextProblem(*handed) : std::string();
    if (problem.empty()) {
        ImGui::SetCurrentContext(handed);
        return;
    }
    // Working on a context of another layout would write over the host's memory: the plugin goes
    // on without one, which draws no window. Both interfaces hand the same context over: one line.
    ImGui::SetCurrentContext(nullptr);
    if (context != refusedImGuiContext && cvarManager)
        cvarManager->log("Drawlet: no editor window: " + problem);
    refusedImGuiContext = context;
}

bool Drawlet::shouldBlockInput() {
    if (ImGui::GetCurrentContext() == nullptr) return false; // no context handed over yet
    const ImGuiIO& io = ImGui::GetIO();
    return io.WantCaptureMouse || io.WantCaptureKeyboard;
}

bool Drawlet::isActiveOverlay() {
    return true;
}

void Drawlet::onOpen() {
    isWindowOpen = true;
}

void Drawlet::onClose() {
    isWindowOpen = false;
    editing->endNudge();
}

std::string Drawlet::pluginName() {
    return "Drawlet v1.0";
}
