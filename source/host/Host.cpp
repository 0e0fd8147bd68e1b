#include "host/Host.h"

#include <imgui.h>

#include "host/PluginGuard.h"
#include "pluginsdk/CanvasTarget.h"

Host::Host(float displayWidth, float displayHeight) {
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // runs are reproducible: no window layout carried over
    io.DisplaySize = ImVec2(displayWidth, displayHeight);
    io.DeltaTime = 1.0f / 60.0f;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height); // a frame needs a built atlas
    runtime.registerCommand("togglemenu", [this](const std::string& name) { toggleMenu(name); });
    overlay.registerCommands(runtime);
}

Host::~Host() {
    unloadAll();
    ImGui::DestroyContext(context_);
}

PluginLibrary& Host::load(const std::string& path) {
    auto library = std::make_unique<PluginLibrary>(path, runtime, nextId_++);
    const auto context = reinterpret_cast<std::uintptr_t>(context_);
    if (library->window()) library->window()->setImGuiContext(context);
    if (library->settings()) library->settings()->setImGuiContext(context);
    plugins_.push_back(std::move(library));
    return *plugins_.back();
}

void Host::unloadAll() {
    while (!plugins_.empty()) {
        plugins_.back()->unload();
        plugins_.pop_back();
    }
}

void Host::toggleMenu(const std::string& menuName) {
    for (auto& library : plugins_) {
        auto* window = library->window();
        if (window == nullptr || window->menuName() != menuName) continue;
        library->windowOpen = !library->windowOpen;
        guardedCall(runtime, library->record().className + std::string("'s window"), [&] {
            if (library->windowOpen)
                window->onOpen();
            else
                window->onClose();
        });
        return;
    }
    runtime.log("togglemenu: no window named \"" + menuName + "\"");
}

void Host::beginFrame() {
    ImGui::SetCurrentContext(context_);
    ImGui::NewFrame();
}

void Host::drawFrame(CanvasTarget& canvas) {
    runtime.runDrawables(canvas);
    overlay.draw(runtime, plugins_);
}

void Host::endFrame() {
    ImGui::Render();
    runtime.runDeferred();
}
