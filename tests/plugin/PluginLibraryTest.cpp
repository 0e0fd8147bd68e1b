#include <cstring>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <memory>

#include "host/PluginLibrary.h"
#include "pluginsdk/CVarWrapper.h"
#include "pluginsdk/HostRuntime.h"
#include "pluginsdk/RecordingCanvas.h"
#include "support/RunProcess.h"

namespace {
using Gantry::Plugin::GantryPlugin;

class OpenedLibrary : public ::testing::Test {
  protected:
    void SetUp() override {
        handle = dlopen(DRAWLET_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        getPlugin = reinterpret_cast<std::uintptr_t (*)()>(dlsym(handle, "getPlugin"));
        deleteMe = reinterpret_cast<void (*)()>(dlsym(handle, "deleteMe"));
        ASSERT_NE(getPlugin, nullptr);
        ASSERT_NE(deleteMe, nullptr);
    }
    void TearDown() override {
        if (handle) dlclose(handle);
    }
    std::shared_ptr<GantryPlugin>& singleton(std::uintptr_t address) {
        return *reinterpret_cast<std::shared_ptr<GantryPlugin>*>(address);
    }

    void* handle = nullptr;
    std::uintptr_t (*getPlugin)() = nullptr;
    void (*deleteMe)() = nullptr;
};

std::uint64_t word(const unsigned char* bytes, int offset) {
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | bytes[offset + i]; // little-endian
    return value;
}

const char* textAt(const unsigned char* bytes, int offset) {
    return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(word(bytes, offset)));
}

TEST_F(OpenedLibrary, ExportsRecordHasTheLayoutTheHostReads) {
    const auto* bytes = static_cast<const unsigned char*>(dlsym(handle, "exports"));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(word(bytes, 0), 95u);
    EXPECT_NE(std::strstr(textAt(bytes, 8), "Drawlet.cpp"), nullptr) << textAt(bytes, 8);
    EXPECT_STREQ(textAt(bytes, 16), "Drawlet");
    EXPECT_STREQ(textAt(bytes, 24), "A tool to render and visualize canvas");
    EXPECT_STREQ(textAt(bytes, 32), "1.1");
    EXPECT_EQ(word(bytes, 40), 1u);
    EXPECT_EQ(word(bytes, 48), reinterpret_cast<std::uintptr_t>(getPlugin));
    EXPECT_EQ(word(bytes, 56), reinterpret_cast<std::uintptr_t>(deleteMe));
}

TEST_F(OpenedLibrary, GetPluginCreatesOneObjectAndDeleteMeGivesItUp) {
    deleteMe(); // before any getPlugin: nothing to give up
    const std::uintptr_t first = getPlugin();
    const std::uintptr_t second = getPlugin();
    EXPECT_EQ(first, second);
    GantryPlugin* object = singleton(first).get();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(singleton(first).use_count(), 1);

    std::weak_ptr<GantryPlugin> watch = singleton(first);
    std::shared_ptr<GantryPlugin> hostShare = singleton(first);
    deleteMe();
    deleteMe(); // twice in a row: the second does nothing
    EXPECT_FALSE(singleton(first));
    EXPECT_FALSE(watch.expired()) << "the host's share keeps the object alive";
    hostShare.reset();
    EXPECT_TRUE(watch.expired());

    const std::uintptr_t third = getPlugin();
    EXPECT_EQ(third, first);
    EXPECT_TRUE(singleton(third));
    deleteMe();
}

TEST_F(OpenedLibrary, ItsClassesAreSeenByTheHostsDynamicCasts) {
    std::shared_ptr<GantryPlugin> plugin = singleton(getPlugin());
    EXPECT_NE(dynamic_cast<Gantry::Plugin::PluginWindow*>(plugin.get()), nullptr);
    EXPECT_NE(dynamic_cast<Gantry::Plugin::PluginSettingsWindow*>(plugin.get()), nullptr);
    plugin.reset();
    deleteMe();
}

class LoadedByHost : public ::testing::Test {
  protected:
    HostRuntime runtime;
    PluginLibrary library{DRAWLET_PLUGIN_PATH, runtime, 7};
};

TEST_F(LoadedByHost, OnLoadRegistersTheCarVariablesAndOneDrawable) {
    struct Expected {
        const char* name;
        const char* description;
    };
    for (const Expected& e :
         {Expected{"drawlet_carposx", "car pos x"}, Expected{"drawlet_carposy", "car pos z"},
          Expected{"drawlet_carposz", "car pos y"}}) {
        auto variable = runtime.findVariable(e.name);
        ASSERT_NE(variable, nullptr) << e.name;
        EXPECT_EQ(variable->description, e.description);
        EXPECT_EQ(variable->defaultValue, "0");
        EXPECT_EQ(variable->value, "0");
        EXPECT_TRUE(variable->searchable);
        EXPECT_FALSE(variable->hasMin);
        EXPECT_FALSE(variable->hasMax);
        EXPECT_TRUE(variable->saveToConfig);
    }
    // The fourth is the layouts' setting, on by default and kept in the host's configuration.
    const auto autosave = runtime.findVariable("drawlet_autosave_layout");
    ASSERT_NE(autosave, nullptr);
    EXPECT_EQ(autosave->value, "1");
    EXPECT_TRUE(autosave->saveToConfig);
    // The fifth is the snapping grid, off by default and kept too.
    const auto grid = runtime.findVariable("drawlet_snap_grid");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->value, "0");
    EXPECT_TRUE(grid->saveToConfig);
    // The sixth says whether the editor shows items their condition hides as in game; off, kept.
    const auto exact = runtime.findVariable("drawlet_live_exact_preview");
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(exact->value, "0");
    EXPECT_TRUE(exact->saveToConfig);
    // The seventh says whether a dropped item is anchored to its nearest screen point; on, kept.
    const auto anchorOnDrop = runtime.findVariable("drawlet_anchor_on_drop");
    ASSERT_NE(anchorOnDrop, nullptr);
    EXPECT_EQ(anchorOnDrop->value, "1");
    EXPECT_TRUE(anchorOnDrop->saveToConfig);
    EXPECT_EQ(runtime.variables().size(), 7u);
    EXPECT_EQ(runtime.drawableCount(), 1u);
}

TEST_F(LoadedByHost, WindowAndSettingsAnswerWithTheirNames) {
    auto* window = library.window();
    auto* settings = library.settings();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(window->menuName(), "DrawletMenu");
    EXPECT_EQ(window->menuTitle(), "Drawlet v1.1");
    EXPECT_EQ(settings->pluginName(), "Drawlet v1.0");
    EXPECT_TRUE(window->isActiveOverlay());
    window->onOpen();
    window->onOpen();
    EXPECT_TRUE(window->isActiveOverlay());
    window->onClose();
    window->onClose();
    EXPECT_TRUE(window->isActiveOverlay());
}

TEST_F(LoadedByHost, ShouldBlockInputFollowsTheHostContextsCaptureFlags) {
    ImGuiContext* context = ImGui::CreateContext();
    library.window()->setImGuiContext(reinterpret_cast<std::uintptr_t>(context));
    struct Case {
        bool mouse, keyboard, blocks;
    };
    for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true},
                          Case{true, true, true}}) {
        ImGui::GetIO().WantCaptureMouse = c.mouse; // the host's copy of Dear ImGui
        ImGui::GetIO().WantCaptureKeyboard = c.keyboard;
        EXPECT_EQ(library.window()->shouldBlockInput(), c.blocks) << c.mouse << c.keyboard;
    }
    ImGui::DestroyContext(context);
}

TEST_F(LoadedByHost, UnloadDropsTheDrawableAndLeavesTheVariables) {
    library.unload();
    EXPECT_EQ(runtime.drawableCount(), 0u);
    // the car position, the layouts', the grid's, the live preview's and the drop's anchor settings
    EXPECT_EQ(runtime.variables().size(), 7u);
    RecordingCanvas canvas;
    runtime.runDrawables(canvas); // nothing left that could reach the destroyed object
    EXPECT_TRUE(canvas.calls().empty());
}

bool libraryIsMapped(const char* path) {
    void* handle = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) dlclose(handle);
    return handle != nullptr;
}

// A "unique" symbol that Drawlet.so is the first to define marks it never to be unloaded; which
// ones it defines first depends on what else the process has loaded, so none may be there at all.
TEST(HostLoader, ThePluginLibraryDefinesNoUniqueSymbols) {
    const ProcessResult symbols = runProcess({READELF_PATH, "-W", "--dyn-syms", DRAWLET_PLUGIN_PATH});
    ASSERT_EQ(symbols.exitStatus, 0) << symbols.err;
    EXPECT_NE(symbols.out.find(" exports"), std::string::npos) << "the table was read";
    EXPECT_EQ(symbols.out.find(" UNIQUE "), std::string::npos) << symbols.out;
}

// The library's data is process-wide state: a mark left in its exports record survives an unload
// exactly when the library stayed mapped.
TEST(HostLoader, UnloadUnmapsTheLibrarySoAReloadStartsFresh) {
    HostRuntime runtime;
    ASSERT_FALSE(libraryIsMapped(DRAWLET_PLUGIN_PATH));
    {
        PluginLibrary first(DRAWLET_PLUGIN_PATH, runtime, 1);
        EXPECT_TRUE(libraryIsMapped(DRAWLET_PLUGIN_PATH));
        const_cast<PluginExportRecord&>(first.record()).typeFlags = 0xdead;
        first.unload();
        EXPECT_FALSE(libraryIsMapped(DRAWLET_PLUGIN_PATH)) << "something still pins Drawlet.so";
    }
    PluginLibrary second(DRAWLET_PLUGIN_PATH, runtime, 2);
    EXPECT_EQ(second.record().typeFlags, GANTRY_PLUGINTYPE_FREEPLAY);
    EXPECT_EQ(runtime.drawableCount(), 1u) << "the fresh plugin registered its own drawable";
}

TEST(HostLoader, RefusesWhatIsNotAPluginLibrary) {
    HostRuntime runtime;
    EXPECT_THROW(PluginLibrary("/nonexistent/Drawlet.so", runtime, 1), PluginLoadError);
    EXPECT_THROW(PluginLibrary(NO_EXPORTS_PATH, runtime, 1), PluginLoadError);
}
} // namespace
