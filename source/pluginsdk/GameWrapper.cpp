/*
 * Gives a plugin its view of the runtime: game mode and car are read live, while drawables and
 * actions are queued under the plugin's owner id. That id lets the runtime drop a plugin's entries
 * together when it goes away.
 */
#include "pluginsdk/GameWrapper.h"

#include "pluginsdk/CanvasWrapper.h"
#include "pluginsdk/HostRuntime.h"

ActorWrapper::ActorWrapper(HostRuntime* runtime) : runtime_(runtime) {}

// Checked afresh on each call, since the car can disappear while a handle is held.
bool ActorWrapper::IsNull() const {
    return runtime_ == nullptr || !runtime_->localCar;
}

Vector ActorWrapper::GetLocation() const {
    return IsNull() ? Vector{} : *runtime_->localCar;
}

GameWrapper::GameWrapper(HostRuntime* runtime, PluginId owner) : runtime_(runtime), owner_(owner) {}

void GameWrapper::RegisterDrawable(std::function<void(CanvasWrapper)> drawable) {
    runtime_->registerDrawable(owner_, std::move(drawable));
}

void GameWrapper::Execute(std::function<void(GameWrapper*)> action) {
    runtime_->defer(owner_, std::move(action));
}

bool GameWrapper::IsInFreeplay() const {
    return runtime_->gameMode == GameMode::Freeplay;
}

bool GameWrapper::IsInCustomTraining() const {
    return runtime_->gameMode == GameMode::CustomTraining;
}

// The handle stores the runtime, not the car: it follows later changes of localCar, but one taken
// without a car stays null.
CarWrapper GameWrapper::GetLocalCar() const {
    return CarWrapper(runtime_->localCar ? runtime_ : nullptr);
}

std::string GameWrapper::GetDataFolder() const {
    return runtime_->dataFolder(owner_);
}
