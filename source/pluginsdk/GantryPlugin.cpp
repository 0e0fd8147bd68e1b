/*
 * Holds a plugin's two shared handles and gives it empty load and unload hooks to override.
 * Copying adds an owner to both handles, while moving leaves the source's handles empty. The
 * runtime behind them is not owned, so holding a handle does not keep the runtime alive.
 */
#include "pluginsdk/GantryPlugin.h"

#include "pluginsdk/CVarManagerWrapper.h"
#include "pluginsdk/GameWrapper.h"

namespace Gantry::Plugin {

GantryPlugin::GantryPlugin() = default;

GantryPlugin::GantryPlugin(const GantryPlugin& other)
    : cvarManager(other.cvarManager), gameWrapper(other.gameWrapper) {}

GantryPlugin::GantryPlugin(GantryPlugin&& other) noexcept
    : cvarManager(std::move(other.cvarManager)), gameWrapper(std::move(other.gameWrapper)) {}

GantryPlugin::~GantryPlugin() {
    gameWrapper.reset();
    cvarManager.reset();
}

GantryPlugin& GantryPlugin::operator=(const GantryPlugin& other) {
    cvarManager = other.cvarManager;
    gameWrapper = other.gameWrapper;
    return *this;
}

GantryPlugin& GantryPlugin::operator=(GantryPlugin&& other) noexcept {
    cvarManager = std::move(other.cvarManager);
    gameWrapper = std::move(other.gameWrapper);
    return *this;
}

// Does nothing, so a plugin without setup work need not override it.
void GantryPlugin::onLoad() {}

void GantryPlugin::onUnload() {}

} // namespace Gantry::Plugin
