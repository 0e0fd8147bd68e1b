#pragma once
// The host's part for a plugin object under test, shared by the plugin suites' fixtures and
// tests: the object getPlugin made, its handles on the test's own runtime, the process-wide
// input and drag state cleared (a suite run whole keeps them from one test to the next), and
// the plugin let go of as the host lets go of it. Header only: every user links the plugin.

#include <gtest/gtest.h>
#include <memory>

#include "Drawlet/Drawlet.h"
#include "Drawlet/frame/SelectionDrag.h"
#include "platform/Input.h"
#include "pluginsdk/CVarManagerWrapper.h"
#include "pluginsdk/GameWrapper.h"
#include "pluginsdk/HostRuntime.h"

constexpr PluginId testPluginId = 1;

// The object behind getPlugin's address, as the host finds it there.
inline Drawlet& singletonPlugin() {
    auto& shared = *reinterpret_cast<std::shared_ptr<Gantry::Plugin::GantryPlugin>*>(getPlugin());
    return *dynamic_cast<Drawlet*>(shared.get());
}

inline void clearProcessInput() {
    platform::resetInput();
    mouseDown = false;
    pointerDrag = {};
}

// The handles the host fills before onLoad.
inline void connectToHost(Drawlet& plugin, HostRuntime& runtime) {
    plugin.cvarManager = runtime.makeCVarManager();
    plugin.gameWrapper = runtime.makeGameWrapper(testPluginId);
}

// onUnload, then the plugin's drawables and deferred actions dropped, as an unload does.
inline void releaseFromHost(Drawlet& plugin, HostRuntime& runtime) {
    plugin.onUnload();
    runtime.dropDrawables(testPluginId);
    runtime.dropDeferred(testPluginId);
}

// The base of the plugin suites' fixtures: each test starts with no input held over.
class PluginFixtureBase : public ::testing::Test {
  protected:
    PluginFixtureBase() { clearProcessInput(); }
};
