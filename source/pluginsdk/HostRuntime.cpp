/*
 * Keeps the state behind the plugin handles: variables, commands, binds, log, drawables and
 * deferred actions. Entries carry an owner id, so the drop methods can remove what one plugin
 * registered. Plugin drawables and actions run inside a catch block that turns a failure into a
 * log line. Lines from other threads wait in a locked list that the host's thread empties; the
 * remaining containers have no lock and belong to that thread. A separate locked list of live
 * runtimes lets code without a handle find the newest one.
 */
#include "pluginsdk/HostRuntime.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <thread>

#include "platform/UserFolders.h"
#include "pluginsdk/CVarManagerWrapper.h"
#include "pluginsdk/CanvasWrapper.h"

namespace {
// Built on first use, so it is ready whatever the order in which static objects start up. New
// runtimes go at the end, which makes back() the newest.
std::vector<HostRuntime*>& liveRuntimes() {
    static std::vector<HostRuntime*> runtimes;
    return runtimes;
}

// Guards the list of live runtimes: an image may be decoded, and fail, on a plugin's worker thread.
std::mutex& liveRuntimesMutex() {
    static std::mutex mutex;
    return mutex;
}
} // namespace

std::string describeCurrentException() {
    try {
        // Rethrows the current exception to learn its type; with none being handled, this would
        // end the program through std::terminate.
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown exception";
    }
}

void logToActiveHost(const std::string& line) {
    // Held until the line is delivered, so the runtime cannot leave the list midway. On the host's
    // thread the log listener runs under this lock too, so a listener must not call
    // logToActiveHost or make or destroy a runtime: the mutex is not recursive.
    std::lock_guard<std::mutex> lock(liveRuntimesMutex());
    if (liveRuntimes().empty()) {
        std::cerr << line << '\n';
        return;
    }
    liveRuntimes().back()->logFromAnyThread(line);
}

HostRuntime::HostRuntime() : thread_(std::this_thread::get_id()) {
    std::lock_guard<std::mutex> lock(liveRuntimesMutex());
    liveRuntimes().push_back(this);
}

HostRuntime::~HostRuntime() {
    std::lock_guard<std::mutex> lock(liveRuntimesMutex());
    auto& runtimes = liveRuntimes();
    runtimes.erase(std::remove(runtimes.begin(), runtimes.end(), this), runtimes.end());
}

std::shared_ptr<ConsoleVariable> HostRuntime::registerVariable(const ConsoleVariable& variable) {
    // A new name gets an empty pointer here, which the test below fills. For a known name the
    // whole old record stays, and the new description, default and limits are ignored.
    auto& slot = variables_[variable.name];
    if (!slot) {
        slot = std::make_shared<ConsoleVariable>(variable);
        slot->value = variable.defaultValue;
    }
    return slot;
}

std::shared_ptr<ConsoleVariable> HostRuntime::findVariable(const std::string& name) const {
    auto found = variables_.find(name);
    return found == variables_.end() ? nullptr : found->second;
}

// Handles taken earlier keep the old record alive. Registering the name again makes a new record,
// which those handles do not see.
void HostRuntime::removeVariable(const std::string& name) {
    variables_.erase(name);
}

void HostRuntime::log(const std::string& line) {
    // Lines waiting from other threads go in first, so they stand before this later one.
    takeOtherThreadsLines();
    log_.push_back(line);
    if (logListener_) logListener_(line);
}

void HostRuntime::logFromAnyThread(const std::string& line) {
    // The host's thread logs at once; other threads only touch the locked list.
    if (std::this_thread::get_id() == thread_) return log(line);
    std::lock_guard<std::mutex> lock(otherThreadsMutex_);
    otherThreadsLines_.push_back(line);
}

void HostRuntime::takeOtherThreadsLines() {
    std::vector<std::string> lines;
    {
        std::lock_guard<std::mutex> lock(otherThreadsMutex_);
        if (otherThreadsLines_.empty()) return;
        // Swapping under the lock keeps it short: the listener then runs unlocked, and other
        // threads can go on adding lines.
        lines.swap(otherThreadsLines_);
    }
    for (std::string& line : lines) {
        log_.push_back(std::move(line));
        if (logListener_) logListener_(log_.back());
    }
}

// Lines already in the log are not replayed to a new listener.
void HostRuntime::setLogListener(LogListener listener) {
    logListener_ = std::move(listener);
}

// A command of the same name is replaced, and its owner with it.
void HostRuntime::registerCommand(const std::string& name, CommandHandler handler, PluginId owner) {
    commands_[name] = {owner, std::move(handler)};
}

void HostRuntime::dropCommands(PluginId owner) {
    // erase returns the entry after the removed one, so the loop must not step again in that case.
    for (auto command = commands_.begin(); command != commands_.end();)
        command = command->second.owner == owner ? commands_.erase(command) : std::next(command);
}

// For "  speed  7 8" the name starts at 2 and ends at 7, the arguments start at 9, giving "speed"
// and "7 8". Only spaces separate, and trailing spaces stay in the arguments. The history gets the
// raw line, even a blank one.
void HostRuntime::executeCommand(const std::string& commandLine, bool keepInHistory) {
    if (keepInHistory) history_.push_back(commandLine);
    const auto nameStart = commandLine.find_first_not_of(' ');
    if (nameStart == std::string::npos) return;
    // With no space after the name, find gives npos, the largest value, and min turns it into the
    // line's length.
    const auto nameEnd = std::min(commandLine.find(' ', nameStart), commandLine.size());
    const std::string name = commandLine.substr(nameStart, nameEnd - nameStart);
    const auto argumentStart = commandLine.find_first_not_of(' ', nameEnd);
    const std::string arguments = argumentStart == std::string::npos ? "" : commandLine.substr(argumentStart);

    // Commands are looked up first, so a command hides a variable of the same name.
    auto command = commands_.find(name);
    if (command != commands_.end()) {
        const CommandHandler handler = command->second.handler; // it may drop its own command
        handler(arguments);
        return;
    }
    // A bare name logs the value, as in speed = "7"; with arguments, the whole rest becomes the
    // new value.
    if (auto variable = findVariable(name)) {
        if (argumentStart == std::string::npos)
            log(name + " = \"" + variable->value + "\"");
        else
            variable->value = arguments;
        return;
    }
    log("Unknown command: " + name);
}

bool HostRuntime::setBind(const std::string& key, const std::string& command) {
    // Only new binds are checked; those made before the check was set stay.
    if (keyCheck_ && !keyCheck_(key)) {
        log("Cannot bind \"" + key + "\": there is no key of that name");
        return false;
    }
    binds_[key] = command;
    return true;
}

void HostRuntime::setKeyCheck(KeyCheck check) {
    keyCheck_ = std::move(check);
}

bool HostRuntime::pressKey(const std::string& key) {
    auto bind = binds_.find(key);
    if (bind == binds_.end()) return false;
    const std::string command = bind->second; // the command may change the binds
    // Uses the default for keepInHistory, so commands run by a key enter the history as well.
    executeCommand(command);
    return true;
}

void HostRuntime::registerDrawable(PluginId owner, std::function<void(CanvasWrapper)> drawable) {
    drawables_.push_back({owner, std::move(drawable)});
}

void HostRuntime::dropDrawables(PluginId owner) {
    drawables_.erase(std::remove_if(drawables_.begin(), drawables_.end(),
                                    [owner](const OwnedDrawable& d) { return d.owner == owner; }),
                     drawables_.end());
}

void HostRuntime::runDrawables(CanvasTarget& target) {
    takeOtherThreadsLines();
    // A drawable may register or drop drawables while it runs, which may move the list: each
    // runs from its own copy, over the entries that were there at the start.
    const std::size_t count = drawables_.size();
    // Drawables added during the run wait for the next frame, as count is fixed; the second bound
    // ends the loop early if the list has shrunk below it.
    for (std::size_t i = 0; i < count && i < drawables_.size(); ++i) {
        const OwnedDrawable entry = drawables_[i];
        // Caught per entry, so one failing drawable does not stop the rest of the frame.
        try {
            entry.drawable(CanvasWrapper(&target));
        } catch (...) {
            log("A drawable of plugin " + std::to_string(entry.owner) +
                " failed: " + describeCurrentException());
        }
    }
}

void HostRuntime::defer(PluginId owner, std::function<void(GameWrapper*)> action) {
    deferred_.push_back({owner, std::move(action)});
}

void HostRuntime::dropDeferred(PluginId owner) {
    deferred_.erase(std::remove_if(deferred_.begin(), deferred_.end(),
                                   [owner](const OwnedAction& a) { return a.owner == owner; }),
                    deferred_.end());
}

void HostRuntime::runDeferred() {
    takeOtherThreadsLines();
    std::vector<OwnedAction> pending;
    // An action that queues itself again therefore runs once per frame instead of looping here.
    // The batch taken out is beyond dropDeferred's reach.
    pending.swap(deferred_); // actions queued while running wait for the next frame
    for (auto& entry : pending) {
        // Lives for this one action, which must not keep the pointer after it returns.
        GameWrapper game(this, entry.owner);
        try {
            entry.action(&game);
        } catch (...) {
            log("A deferred action of plugin " + std::to_string(entry.owner) +
                " failed: " + describeCurrentException());
        }
    }
}

// The handle holds a plain pointer to this runtime and must not be used after the runtime is
// destroyed.
std::shared_ptr<CVarManagerWrapper> HostRuntime::makeCVarManager() {
    return std::make_shared<CVarManagerWrapper>(this);
}

std::shared_ptr<GameWrapper> HostRuntime::makeGameWrapper(PluginId owner) {
    return std::make_shared<GameWrapper>(this, owner);
}

void HostRuntime::namePlugin(PluginId owner, const std::string& name) {
    pluginNames_[owner] = name;
}

std::string HostRuntime::dataFolder(PluginId owner) {
    std::filesystem::path folder = std::filesystem::u8path(dataOverride);
    // With dataOverride set, every owner gets that same folder and plugin names are not consulted.
    if (folder.empty()) {
        const auto name = pluginNames_.find(owner);
        if (name == pluginNames_.end() || name->second.empty()) return "";
        folder = platform::userDataHome();
        if (folder.empty()) return "";
        folder = folder / "gantry-host" / "plugins" / std::filesystem::u8path(name->second);
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // An existing folder is no error for create_directories, so its return value is not used; the
    // second test catches a path that is not a folder.
    if (error || !std::filesystem::is_directory(folder)) {
        log("data folder " + folder.u8string() +
            " cannot be made: " + (error ? error.message() : std::string("something else is in its place")));
        return "";
    }
    return folder.u8string();
}
