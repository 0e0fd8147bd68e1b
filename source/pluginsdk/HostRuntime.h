#pragma once
// The host side of the SDK: everything the handle classes reach. One object per host,
// so a test can make a fresh one.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "pluginsdk/Api.h"
#include "pluginsdk/GameWrapper.h"
#include "pluginsdk/ValueTypes.h"

class CanvasTarget;
class CanvasWrapper;
class CVarManagerWrapper;

struct ConsoleVariable {
    std::string name;
    std::string defaultValue;
    std::string description;
    std::string value;
    bool searchable = true;
    bool hasMin = false;
    float min = 0.0f;
    bool hasMax = false;
    float max = 0.0f;
    bool saveToConfig = true; // the host writes it to its configuration file
};

enum class GameMode { None, Freeplay, CustomTraining };

class PLUGINSDK_API HostRuntime {
  public:
    using CommandHandler = std::function<void(const std::string& arguments)>;
    using LogListener = std::function<void(const std::string& line)>;
    using KeyCheck = std::function<bool(const std::string& key)>;
    static constexpr PluginId hostOwner = 0; // commands of the host itself

    HostRuntime();
    ~HostRuntime();
    HostRuntime(const HostRuntime&) = delete;
    HostRuntime& operator=(const HostRuntime&) = delete;

    // --- console
    std::shared_ptr<ConsoleVariable>
    registerVariable(const ConsoleVariable& variable);                            // keeps an existing one
    std::shared_ptr<ConsoleVariable> findVariable(const std::string& name) const; // null when missing
    void
    removeVariable(const std::string& name); // the host's game ending; a handle taken before keeps its value
    const std::map<std::string, std::shared_ptr<ConsoleVariable>>& variables() const { return variables_; }
    void log(const std::string& line); // on the host's thread
    // From any thread: a line from another thread joins the log when the host's thread next logs
    // or runs a frame, so the log is only ever changed on the host's thread.
    void logFromAnyThread(const std::string& line);
    const std::vector<std::string>& logLines() const { return log_; }
    void setLogListener(LogListener listener); // the host echoes every line, e.g. to stderr
    // A command belongs to its owner, so that it goes away with the plugin that registered it.
    void registerCommand(const std::string& name, CommandHandler handler, PluginId owner = hostOwner);
    void dropCommands(PluginId owner); // when that plugin goes away
    // Runs "name arguments": the first word picks the command, the rest is handed over as
    // one text. Unknown commands are logged, never run as anything else.
    void executeCommand(const std::string& commandLine, bool keepInHistory = true);
    const std::vector<std::string>& commandHistory() const { return history_; }
    // False, with one line logged, for a key the key check refuses: such a bind would never fire.
    bool setBind(const std::string& key, const std::string& command);
    void setKeyCheck(KeyCheck check); // the host's key names; without one every key text is taken
    const std::map<std::string, std::string>& binds() const { return binds_; }
    bool pressKey(const std::string& key); // runs the bound command; false when unbound

    // --- game state
    GameMode gameMode = GameMode::None;
    std::optional<Vector> localCar; // the player's car, if any

    // --- plugins' drawables and deferred actions
    void registerDrawable(PluginId owner, std::function<void(CanvasWrapper)> drawable);
    void dropDrawables(PluginId owner); // before that plugin can be destroyed
    std::size_t drawableCount() const { return drawables_.size(); }
    void runDrawables(CanvasTarget& target); // one overlay frame
    void defer(PluginId owner, std::function<void(GameWrapper*)> action);
    void dropDeferred(PluginId owner); // actions of a plugin that is going away
    void runDeferred();                // once per frame, after the UI
    std::size_t deferredCount() const { return deferred_.size(); }

    // --- plugins' own data folders
    std::string dataOverride; // --data: the folder plugins are given; empty: each plugin's default
    void namePlugin(PluginId owner, const std::string& name); // before onLoad; names its default folder
    // The plugin's folder, created on first use: dataOverride, else
    // <user data home>/gantry-host/plugins/<name> (platform/UserFolders.h). Empty for an unnamed plugin,
    // or (with one console line) when it cannot be created.
    std::string dataFolder(PluginId owner);

    // --- handles handed to a plugin
    std::shared_ptr<CVarManagerWrapper> makeCVarManager();
    std::shared_ptr<GameWrapper> makeGameWrapper(PluginId owner);

  private:
    struct OwnedDrawable {
        PluginId owner;
        std::function<void(CanvasWrapper)> drawable;
    };
    struct OwnedAction {
        PluginId owner;
        std::function<void(GameWrapper*)> action;
    };

    void takeOtherThreadsLines();

    std::map<std::string, std::shared_ptr<ConsoleVariable>> variables_;
    std::vector<std::string> log_;
    std::thread::id thread_; // the host's: the one that made the runtime
    std::mutex otherThreadsMutex_;
    std::vector<std::string> otherThreadsLines_;
    LogListener logListener_;
    struct OwnedCommand {
        PluginId owner;
        CommandHandler handler;
    };

    std::map<std::string, OwnedCommand> commands_;
    KeyCheck keyCheck_;
    std::vector<std::string> history_;
    std::map<std::string, std::string> binds_;
    std::vector<OwnedDrawable> drawables_;
    std::vector<OwnedAction> deferred_;
    std::map<PluginId, std::string> pluginNames_;
};

// The message of the exception being handled, for a console line ("unknown exception" for one
// that is not a std::exception). Only inside a catch block.
PLUGINSDK_API std::string describeCurrentException();

// SDK code that has no handle to a host (an ImageWrapper failing to decode) reports through
// the newest live HostRuntime; with none alive the line goes to stderr. Safe on any thread.
PLUGINSDK_API void logToActiveHost(const std::string& line);
