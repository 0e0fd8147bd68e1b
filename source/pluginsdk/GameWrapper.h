#pragma once
// The plugin's handle to the game: mode, local car, drawables and deferred actions.

#include <cstdint>
#include <functional>
#include <string>

#include "pluginsdk/Api.h"
#include "pluginsdk/CanvasWrapper.h"
#include "pluginsdk/ValueTypes.h"

class HostRuntime;
class GameWrapper;

using PluginId = std::uint32_t;

class PLUGINSDK_API ActorWrapper {
  public:
    explicit ActorWrapper(HostRuntime* runtime = nullptr);
    bool IsNull() const;        // true when there is no such actor in the game
    Vector GetLocation() const; // world location; zero for a null actor

  protected:
    HostRuntime* runtime_;
};

class PLUGINSDK_API CarWrapper : public ActorWrapper {
  public:
    using ActorWrapper::ActorWrapper;
};

class PLUGINSDK_API GameWrapper {
  public:
    GameWrapper(HostRuntime* runtime, PluginId owner);

    void RegisterDrawable(std::function<void(CanvasWrapper)> drawable); // called every overlay frame
    void Execute(std::function<void(GameWrapper*)> action);             // run once, after this UI frame
    bool IsInFreeplay() const;
    bool IsInCustomTraining() const;
    CarWrapper GetLocalCar() const;    // null when the player has no car
    std::string GetDataFolder() const; // the plugin's own folder, created on first use; empty if none

    PluginId owner() const { return owner_; }

  private:
    HostRuntime* runtime_;
    PluginId owner_;
};
