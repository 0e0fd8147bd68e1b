/*
 * Loads, reloads and unloads plugins and fits those changes around the frame. Commands, library
 * changes and the destructor all end in load and unloadAt, which keep the plugin list, the watch
 * and the private copies in agreement. A plugin command given during a frame waits in a queue that
 * endFrame works off once drawing and deferred actions are done; changed library files come after
 * that. load reports failure by throwing PluginLoadError, which the command and watch paths turn
 * into log lines.
 */
#include "host/Host.h"

#include <filesystem>
#include <imgui.h>

#include "host/KeyNames.h"
#include "host/PluginGuard.h"
#include "host/SharedLibrary.h"
#include "pluginsdk/CanvasTarget.h"

namespace {
// The file's one name, so that two paths to it count as the same plugin.
std::string identityOf(const std::string& path) {
    // This overload reports failure through error instead of throwing, and the path then stands as
    // it was given.
    std::error_code error;
    const auto canonical = std::filesystem::weakly_canonical(path, error);
    return error ? path : canonical.string();
}

std::string describe(const PluginLibrary& library) {
    return library.record().className + std::string(" ") + library.record().version + " from " +
           library.path();
}
} // namespace

Host::Host(float displayWidth, float displayHeight, bool watchLibraries, LibraryWatch::Clock watchClock)
    : watchLibraries_(watchLibraries), watch_(std::move(watchClock)) {
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // runs are reproducible: no window layout carried over
    io.DisplaySize = ImVec2(displayWidth, displayHeight);
    io.DeltaTime = 1.0f / 60.0f;
    mapImGuiKeysToHostCodes();
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height); // a frame needs a built atlas
    runtime.setKeyCheck(isBindableKey);
    runtime.registerCommand("togglemenu", [this](const std::string& name) { toggleMenu(name); });
    runtime.registerCommand("plugin", [this](const std::string& arguments) { pluginCommand(arguments); });
    overlay.registerCommands(runtime);
}

Host::~Host() {
    // The plugins were handed this context, so they go before it is destroyed.
    unloadAll();
    ImGui::DestroyContext(context_);
}

PluginLibrary& Host::load(const std::string& path) {
    const std::string identity = identityOf(path);
    for (const auto& loaded : plugins_)
        if (loaded->path() == identity)
            throw PluginLoadError("already loaded as " + std::string(loaded->record().className));

    // When watching, the library is opened from a copy, so the file itself can be rebuilt
    // meanwhile. An empty openFrom means no copy was made.
    const std::string openFrom = watchLibraries_ ? copies_.copy(identity) : "";
    std::unique_ptr<PluginLibrary> library;
    try {
        library = std::make_unique<PluginLibrary>(identity, runtime, nextId_++, openFrom);
    } catch (...) {
        // No PluginLibrary came into being, so nothing else would remove the copy.
        if (!openFrom.empty()) copies_.remove(openFrom);
        throw;
    }
    // The class name is known only once the library is open, so this check has to follow the load.
    // The newcomer is unloaded before its copy is removed.
    for (const auto& loaded : plugins_)
        if (std::string(loaded->record().className) == library->record().className) {
            library->unload();
            if (!openFrom.empty()) copies_.remove(openFrom);
            throw PluginLoadError("a plugin named " + std::string(loaded->record().className) +
                                  " is already loaded from " + loaded->path());
        }

    const auto context = reinterpret_cast<std::uintptr_t>(context_);
    if (library->window()) library->window()->setImGuiContext(context);
    if (library->settings()) library->settings()->setImGuiContext(context);
    // Reached only when the checks have passed, so a refused file is not newly watched.
    if (watchLibraries_) watch_.watch(identity);
    plugins_.push_back(std::move(library));
    return *plugins_.back();
}

void Host::unloadAt(std::size_t index) {
    PluginLibrary& library = *plugins_[index];
    // Copied out first, so that the log line below does not depend on what the unload leaves of
    // the record.
    const std::string opened = library.openedFrom();
    const std::string name = library.record().className;
    // Marks where the plugin's last log lines will begin; countUnloadErrors reads from there on.
    const std::size_t linesBefore = runtime.logLines().size();
    library.unload();
    countUnloadErrors(linesBefore);
    // A library left mapped would hand its old state to the next load of the same file.
    if (sharedlibrary::stillLoaded(opened))
        runtime.log("plugin: " + name + "'s library stays mapped after its unload: " + opened);
    // The two paths differ when the library ran from a private copy; the plugin's own file is not
    // removed.
    if (library.openedFrom() != library.path()) copies_.remove(library.openedFrom());
    // Ends the library reference and moves later plugins down one index. Callers therefore leave
    // their loop after unloadAt or, like unloadAll, work from the back.
    plugins_.erase(plugins_.begin() + static_cast<std::ptrdiff_t>(index));
}

void Host::countUnloadErrors(std::size_t firstLine) {
    const auto& lines = runtime.logLines();
    // rfind from position 0 can match only at the start, so "error : " further into a line does
    // not count.
    for (std::size_t i = firstLine; i < lines.size(); ++i)
        if (lines[i].rfind("error : ", 0) == 0) ++unloadErrors_;
}

bool Host::unload(const std::string& name) {
    for (std::size_t i = 0; i < plugins_.size(); ++i) {
        if (name != plugins_[i]->record().className) continue;
        // Must precede unloadAt, which destroys the library that holds the path. reload skips this
        // step, so the file stays watched even if its new build fails to load.
        watch_.forget(plugins_[i]->path());
        unloadAt(i);
        return true;
    }
    return false;
}

PluginLibrary& Host::reload(const std::string& name) {
    for (std::size_t i = 0; i < plugins_.size(); ++i) {
        if (name != plugins_[i]->record().className) continue;
        // Path and window state are saved because unloadAt destroys the library. The old plugin is
        // gone before load runs, so if load throws, no plugin of that name is left.
        const std::string path = plugins_[i]->path();
        const bool windowWasOpen = plugins_[i]->windowOpen;
        unloadAt(i);
        PluginLibrary& library = load(path);
        // A reload is a new build of the same plugin: the player's window stays where it was.
        if (windowWasOpen && library.window() != nullptr) setWindowOpen(library, true);
        return library;
    }
    throw PluginLoadError("no plugin named \"" + name + "\" is loaded");
}

void Host::unloadAll() {
    while (!plugins_.empty())
        unloadAt(plugins_.size() - 1);
}

void Host::pluginCommand(const std::string& arguments) {
    if (inFrame_)
        pendingPluginCommands_.push_back(arguments);
    else
        runPluginCommand(arguments);
}

void Host::runPluginCommand(const std::string& arguments) {
    const auto space = arguments.find(' ');
    const std::string action = arguments.substr(0, space);
    // Blanks around the target are dropped but those inside it stay, so a path may contain spaces.
    // A command without a space has an empty target.
    const auto targetStart = space == std::string::npos ? space : arguments.find_first_not_of(' ', space);
    const auto targetEnd = arguments.find_last_not_of(' ');
    const std::string target =
        targetStart == std::string::npos ? "" : arguments.substr(targetStart, targetEnd - targetStart + 1);
    const bool needsTarget = action == "load" || action == "unload" || action == "reload";
    if (action == "list" && target.empty()) {
        std::string line;
        for (const auto& library : plugins_)
            line += (line.empty() ? "" : ", ") + describe(*library);
        runtime.log("plugin: " + (line.empty() ? std::string("none loaded") : line));
    } else if (needsTarget && !target.empty()) {
        try {
            if (action == "load")
                runtime.log("plugin: loaded " + describe(load(target)));
            else if (action == "reload")
                runtime.log("plugin: reloaded " + describe(reload(target)));
            else if (unload(target))
                runtime.log("plugin: unloaded " + target);
            else
                runtime.log("plugin: no plugin named \"" + target + "\" is loaded");
        } catch (const PluginLoadError& error) {
            runtime.log("plugin: cannot " + action + " " + target + ": " + error.what());
        }
    } else {
        runtime.log(
            "plugin: usage: plugin load PATH | plugin unload NAME | plugin reload NAME | plugin list");
    }
}

void Host::reloadChangedLibraries() {
    for (const std::string& path : watch_.poll()) {
        // The name stays empty when no loaded plugin has this path, as after a reload that failed;
        // the file is then loaded afresh.
        std::string name;
        for (const auto& library : plugins_)
            if (library->path() == path) name = library->record().className;
        try {
            PluginLibrary& library = name.empty() ? load(path) : reload(name);
            runtime.log("plugin: " + path + " changed; reloaded " + describe(library));
        } catch (const PluginLoadError& error) {
            // Still watched: the next build gets its chance.
            runtime.log("plugin: " + path + " changed; cannot load it: " + error.what());
        }
    }
}

void Host::setWindowOpen(PluginLibrary& library, bool open) {
    // Set before the callback, so the new state already holds while the plugin's code runs. The
    // library must have a window; toggleMenu and reload check that before they call.
    library.windowOpen = open;
    guardedCall(runtime, library.record().className + std::string("'s window"), [&] {
        if (open)
            library.window()->onOpen();
        else
            library.window()->onClose();
    });
}

void Host::toggleMenu(const std::string& menuName) {
    for (auto& library : plugins_) {
        auto* window = library->window();
        if (window == nullptr || window->menuName() != menuName) continue;
        setWindowOpen(*library, !library->windowOpen);
        return;
    }
    runtime.log("togglemenu: no window named \"" + menuName + "\"");
}

void Host::beginFrame() {
    ImGui::SetCurrentContext(context_);
    ImGui::NewFrame();
    inFrame_ = true;
    // Comes before drawFrame, so plugins draw with this frame's values.
    game.publish(runtime);
}

void Host::drawFrame(CanvasTarget& canvas) {
    runtime.runDrawables(canvas);
    overlay.draw(runtime, plugins_, game);
}

void Host::endFrame() {
    ImGui::Render();
    // inFrame_ is still true here, so a plugin command given by a deferred action joins the queue
    // instead of unloading a plugin while the actions run.
    runtime.runDeferred();
    inFrame_ = false;
    std::vector<std::string> pending;
    // The queue is emptied before its commands run. With inFrame_ false, a command given by one of
    // them runs at once.
    pending.swap(pendingPluginCommands_);
    for (const std::string& arguments : pending)
        runPluginCommand(arguments);
    if (watchLibraries_) reloadChangedLibraries();
}
