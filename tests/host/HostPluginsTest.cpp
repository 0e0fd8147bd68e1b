/*
 * Drives a Host inside the test process through console commands, frames and scripted input, and
 * judges it by its log, its plugin list, its drawables and the state of Dear ImGui. The plugins
 * are real shared libraries whose paths come in as macros. Frames run through runFrames or, where
 * a test must act or look in mid-frame, through beginFrame, drawFrame and endFrame in that order.
 * The RebuiltLibrary fixture adds a library file that a test may replace and a clock it moves by
 * hand, so reload and watch behaviour does not depend on real time.
 */
#include <chrono>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "host/FrameInput.h"
#include "host/Host.h"
#include "host/KeyNames.h"
#include "pluginsdk/RecordingCanvas.h"
#include "support/HostFrames.h"

namespace {
namespace fs = std::filesystem;

// An empty log gives an empty string, because back() on an empty container is undefined; the
// comparison then fails with a readable message instead of a crash.
std::string lastLine(const Host& host) {
    return host.runtime.logLines().empty() ? "" : host.runtime.logLines().back();
}

// A library file the test may rebuild, in a folder of its own.
class RebuiltLibrary : public ::testing::Test {
  protected:
    // The folder carries the test's name, so two tests of this fixture do not touch each other's
    // files. Clearing it first matters after a run that died before TearDown: copy_file without
    // options throws when its target already exists.
    void SetUp() override {
        folder = fs::path(::testing::TempDir()) /
                 ("plugins-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        library = (folder / "Versioned.so").string();
        fs::copy_file(VERSIONED_1_PATH, library);
    }
    // Hosts are locals of the test bodies, so they are destroyed before the folder with their
    // library goes away.
    void TearDown() override { fs::remove_all(folder); }
    // The host's watch sees time pass only when the test says so.
    std::chrono::steady_clock::time_point now;
    // Captures the fixture and not a time value, so a call reads whatever `now` holds at that
    // moment. A host given this clock must not outlive the fixture.
    LibraryWatch::Clock watchClock = [this] { return now; };
    // One step has to cover the whole time the watch waits for a file to settle, since the watch
    // test moves the clock once per change.
    void letTimePass() { now += std::chrono::seconds(1); }
    // As a linker does: a new file under the old name, the old one untouched while mapped.
    void rebuild() {
        // Removing the name first keeps the mapped file's contents alive until it is unmapped,
        // whereas writing in place would change the code under a running plugin. It also frees the
        // name for copy_file, which would throw on an existing target.
        fs::remove(library);
        fs::copy_file(VERSIONED_2_PATH, library);
    }

    fs::path folder;
    // Starts as a copy of the first build, which reports version 1.0; rebuild() puts the build
    // reporting 2.0 under the same name.
    std::string library;
};

TEST(HostPlugins, ConsoleCommandsLoadListUnloadAndAnswerInOneLineEach) {
    Host host(1920, 1080);
    // Resolving the path up front makes the path typed and the path printed the same text, even if
    // the macro holds a link or a dot segment.
    const std::string path = fs::weakly_canonical(DRAWLET_PLUGIN_PATH).string();
    struct Step {
        std::string command;
        std::string line;
    };
    // The steps share one host and depend on their order: the second list and the reload need the
    // plugin loaded before them, and the unload needs it still there. In the failed load the path
    // shows twice, once from the host's own words and once from the dynamic linker's message,
    // whose wording belongs to the platform.
    for (const Step& s :
         {Step{"plugin list", "plugin: none loaded"},
          Step{"plugin load " + path, "plugin: loaded Drawlet 1.1 from " + path},
          Step{"plugin list", "plugin: Drawlet 1.1 from " + path},
          Step{"plugin unload Nope", "plugin: no plugin named \"Nope\" is loaded"},
          Step{"plugin reload Drawlet", "plugin: reloaded Drawlet 1.1 from " + path},
          Step{"plugin unload Drawlet", "plugin: unloaded Drawlet"},
          Step{"plugin load /nonexistent/X.so",
               "plugin: cannot load /nonexistent/X.so: /nonexistent/X.so: cannot open shared object "
               "file: No such file or directory"},
          Step{"plugin dance", "plugin: usage: plugin load PATH | plugin unload NAME | plugin "
                               "reload NAME | plugin list"}}) {
        // The log keeps growing over the steps, so the count is taken afresh to prove that one
        // command adds exactly one line.
        const std::size_t before = host.runtime.logLines().size();
        host.runtime.executeCommand(s.command);
        EXPECT_EQ(host.runtime.logLines().size(), before + 1) << s.command;
        EXPECT_EQ(lastLine(host), s.line) << s.command;
    }
}

// A reload brings the new build back as the user left the old one: its window open or closed.
TEST(HostPlugins, AReloadKeepsThePluginWindowOpenOrClosedAsItWas) {
    // Both states are needed: a reload that simply opened the window, or simply left it closed,
    // would pass one of the two rounds.
    for (const bool open : {true, false}) {
        Host host(1920, 1080);
        host.load(DRAWLET_PLUGIN_PATH);
        if (open) host.runtime.executeCommand("togglemenu DrawletMenu");
        runFrames(host, 1);
        host.runtime.executeCommand("plugin reload Drawlet");
        // Fatal, because the next line indexes the list and a failed reload could have left it
        // empty.
        ASSERT_EQ(host.plugins().size(), 1u);
        EXPECT_EQ(host.plugins()[0]->windowOpen, open);
        runFrames(host, 1);
        // The window's close toggles it from where it is.
        host.runtime.executeCommand("togglemenu DrawletMenu");
        EXPECT_EQ(host.plugins()[0]->windowOpen, !open);
    }
}

TEST(HostPlugins, UnloadRemovesTheDrawablesWindowAndCommandsOfThatPlugin) {
    Host host(1920, 1080);
    PluginLibrary& drawlet = host.load(DRAWLET_PLUGIN_PATH);
    // The handler lives in the test binary, so the owner id passed last is all that ties this
    // command to the plugin. It shows that the unload removes commands by owner.
    host.runtime.registerCommand(
        "drawlet_only", [](const std::string&) {}, drawlet.id());
    host.runtime.executeCommand("togglemenu DrawletMenu");
    runFrames(host, 1);
    EXPECT_EQ(host.runtime.drawableCount(), 1u);

    // The reference `drawlet` must not be used from here on, as the unload takes the library it
    // refers to out of the host.
    host.runtime.executeCommand("plugin unload Drawlet");
    EXPECT_TRUE(host.plugins().empty());
    EXPECT_EQ(host.runtime.drawableCount(), 0u);
    // The library is gone from the process, not merely forgotten by the host.
    EXPECT_EQ(dlopen(DRAWLET_PLUGIN_PATH, RTLD_LAZY | RTLD_NOLOAD), nullptr);
    host.runtime.executeCommand("drawlet_only");
    EXPECT_EQ(lastLine(host), "Unknown command: drawlet_only");
    host.runtime.executeCommand("togglemenu DrawletMenu");
    EXPECT_EQ(lastLine(host), "togglemenu: no window named \"DrawletMenu\"");
    runFrames(host, 1);
    host.runtime.executeCommand("toggleconsole"); // the host's own commands stay
    // The last line is still the one from the togglemenu above: toggleconsole was found and logged
    // nothing, while a missing command would have added its own "Unknown command" line.
    EXPECT_EQ(lastLine(host), "togglemenu: no window named \"DrawletMenu\"");
}

// The console runs commands inside a frame, while the plugin's code may still be on the stack.
TEST(HostPlugins, APluginChangeAskedForDuringAFrameWaitsForItsEnd) {
    Host host(1920, 1080);
    host.load(DRAWLET_PLUGIN_PATH);
    host.beginFrame();
    // Between beginFrame and endFrame the request is only noted. The plugin therefore stays listed
    // and can still be drawn by drawFrame, and the answer reaches the log once endFrame has
    // carried the unload out.
    host.runtime.executeCommand("plugin unload Drawlet");
    EXPECT_EQ(host.plugins().size(), 1u);
    RecordingCanvas canvas;
    host.drawFrame(canvas);
    host.endFrame();
    EXPECT_TRUE(host.plugins().empty());
    EXPECT_EQ(lastLine(host), "plugin: unloaded Drawlet");
}

TEST_F(RebuiltLibrary, APluginAlreadyLoadedIsRefusedByFileAndByName) {
    Host host(1920, 1080);
    host.load(library);
    // Names the same file with different text, so a plain string comparison of the paths would let
    // it through.
    const std::string otherSpelling = (folder / "." / "Versioned.so").string();
    const std::string copy = (folder / "Copy.so").string();
    // The copy is another file, and even the other build, but it reports the same plugin name;
    // this is the case that reaches the check by name.
    fs::copy_file(VERSIONED_2_PATH, copy);
    struct Case {
        std::string path;
        std::string reason;
    };
    for (const Case& c :
         {Case{library, "already loaded as Versioned"}, Case{otherSpelling, "already loaded as Versioned"},
          Case{copy, "a plugin named Versioned is already loaded from " +
                         fs::weakly_canonical(library).string()}}) {
        // EXPECT_THROW sees the exception's type but not its text. The inner try compares the text
        // and throws again; without the rethrow the macro would report that nothing was thrown.
        EXPECT_THROW(
            try { host.load(c.path); } catch (const PluginLoadError& error) {
                EXPECT_EQ(error.what(), c.reason);
                throw;
            },
            PluginLoadError);
        // A refusal must leave the first plugin as it was and nothing of the second behind, so
        // both counts stay at one.
        EXPECT_EQ(host.plugins().size(), 1u);
        EXPECT_EQ(host.runtime.drawableCount(), 1u) << "the refused one draws nothing";
    }
}

TEST_F(RebuiltLibrary, ReloadRunsTheRebuiltLibrary) {
    Host host(1920, 1080);
    host.load(library);
    rebuild();
    // The reload opens the same path again, which after rebuild() names a new file.
    host.runtime.executeCommand("plugin reload Versioned");
    ASSERT_EQ(host.plugins().size(), 1u);
    EXPECT_STREQ(host.plugins()[0]->record().version, "2.0");
    // One drawable and not two: the old build's was removed before or while the new build
    // registered its own.
    EXPECT_EQ(host.runtime.drawableCount(), 1u);
}

// With --watch the plugin runs from a private copy: the file may be overwritten in place, and once
// it has settled the new build is running.
TEST_F(RebuiltLibrary, AWatchedLibraryIsReloadedOnceItsFileSettles) {
    // The third argument turns watching on, and the clock replaces real time, so the result does
    // not hang on how fast the machine runs the frames.
    Host host(1920, 1080, true, watchClock);
    host.load(library);
    // path() stays the file the user named, while openedFrom() is the private copy that is really
    // mapped.
    EXPECT_NE(host.plugins()[0]->openedFrom(), host.plugins()[0]->path());
    runFrames(host, 40);
    EXPECT_STREQ(host.plugins()[0]->record().version, "1.0") << "nothing changed, nothing reloaded";

    // Overwrites in place, unlike rebuild(), which is possible here because the mapped file is the
    // copy and not this one.
    fs::copy_file(VERSIONED_2_PATH, library, fs::copy_options::overwrite_existing);
    // Settling takes both frames and time. Forty frames with the clock standing still are not
    // enough; after letTimePass() a single further frame is, because the forty already count.
    runFrames(host, 40);
    EXPECT_STREQ(host.plugins()[0]->record().version, "1.0")
        << "many frames, but only a moment: still being built";
    letTimePass();
    runFrames(host, 1);
    ASSERT_EQ(host.plugins().size(), 1u);
    EXPECT_STREQ(host.plugins()[0]->record().version, "2.0");
    EXPECT_EQ(lastLine(host), "plugin: " + fs::weakly_canonical(library).string() +
                                  " changed; reloaded Versioned 2.0 from " +
                                  fs::weakly_canonical(library).string());

    // A broken build is one line; the next good one loads.
    std::ofstream(library, std::ios::trunc) << "not a library";
    // Lets the watch see the changed file before the clock moves, so that the second which follows
    // counts as time since the change.
    runFrames(host, 1);
    letTimePass();
    // Now time has passed but only 1 + 5 = 6 frames have run since the change, which is too few.
    // The 30 that follow bring it to 36, the same number as the 1 + 35 used for the last build
    // below.
    runFrames(host, 5);
    EXPECT_EQ(host.plugins().size(), 1u) << "a while, but only a few frames: still being built";
    runFrames(host, 30);
    EXPECT_TRUE(host.plugins().empty());
    // Only the start of the message is compared, since the reason after the colon comes from the
    // dynamic linker.
    EXPECT_NE(lastLine(host).find("changed; cannot load it: "), std::string::npos) << lastLine(host);
    // No plugin is loaded at this point, yet the host must go on watching the path: the good build
    // comes back without a command.
    fs::copy_file(VERSIONED_1_PATH, library, fs::copy_options::overwrite_existing);
    runFrames(host, 1);
    letTimePass();
    runFrames(host, 35);
    ASSERT_EQ(host.plugins().size(), 1u);
    EXPECT_STREQ(host.plugins()[0]->record().version, "1.0");
}

TEST(HostKeys, ABindToAKeyTheHostDoesNotKnowIsRefusedWithOneLine) {
    Host host(1920, 1080);
    struct Case {
        const char* key;
        bool taken;
    };
    // Names are matched with their exact case here, so "f5" is refused although a script's key
    // step would take it. "F26" stands last because the check after the loop reads the last log
    // line.
    for (const Case& c : {Case{"F5", true}, Case{"A", true}, Case{"PageUp", true}, Case{"Ctrl+Q", false},
                          Case{"f5", false}, Case{"", false}, Case{"F26", false}}) {
        const std::size_t before = host.runtime.logLines().size();
        EXPECT_EQ(host.runtime.setBind(c.key, "togglemenu DrawletMenu"), c.taken) << c.key;
        EXPECT_EQ(host.runtime.binds().count(c.key), c.taken ? 1u : 0u) << c.key;
        EXPECT_EQ(host.runtime.logLines().size(), before + (c.taken ? 0 : 1)) << c.key;
    }
    EXPECT_EQ(lastLine(host), "Cannot bind \"F26\": there is no key of that name");
}

TEST(HostWindows, EveryWindowFirstAppearsInsideTheScreen) {
    struct Case {
        float width, height;
    };
    for (const Case& c : {Case{1366, 768}, Case{1024, 700}, Case{1920, 1080}}) {
        Host host(c.width, c.height);
        host.load(DRAWLET_PLUGIN_PATH);
        host.runtime.executeCommand("togglemenu DrawletMenu");
        host.runtime.executeCommand("togglesettings");
        host.runtime.executeCommand("togglegame");
        // Dear ImGui can need more than one frame before a window has its final size, so the edges
        // are measured after a few.
        runFrames(host, 3);
        for (const char* title : {"Drawlet v1.1", "Console", "Plugin settings", "Game"}) {
            const ImGuiWindow* window = ImGui::FindWindowByName(title);
            // Fatal, as the lines below read through the pointer. "Console" is expected too,
            // although no command above opened it.
            ASSERT_NE(window, nullptr) << title;
            EXPECT_GE(window->Pos.x, 0.0f) << title << ' ' << c.width;
            EXPECT_LE(window->Pos.x + window->Size.x, c.width) << title << ": the close cross is on screen";
            EXPECT_LE(window->Pos.y + window->Size.y, c.height) << title;
        }
        const ImGuiWindow* window = ImGui::FindWindowByName("Drawlet v1.1");
        // The exact place is checked on the large screen alone; on the smaller ones the window may
        // be moved to fit, and the bounds above are what counts.
        if (c.width == 1920) {
            EXPECT_EQ(window->Pos.x, 560.0f) << "where there is room, the usual place";
            EXPECT_EQ(window->Pos.y, 60.0f);
        }
    }
}
} // namespace

namespace {
// Script keys reach Dear ImGui as the GLFW backend would hand them over, for one frame.
TEST(HostInput, ScriptedKeysModifiersWheelAndRightButtonReachDearImGui) {
    Host host(1920, 1080);
    FrameInput input;
    input.keys = {keyCode("Z")};
    input.ctrl = true;
    input.wheel = 2.0f;
    input.rightButtonDown = true;
    // Input must be in place before beginFrame, because Dear ImGui works out which keys and
    // buttons have just gone down as it starts a new frame.
    applyToImGui(input);
    host.beginFrame();
    EXPECT_TRUE(ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Z)));
    EXPECT_TRUE(ImGui::GetIO().KeyCtrl);
    EXPECT_EQ(ImGui::GetIO().MouseWheel, 2.0f);
    EXPECT_TRUE(ImGui::IsMouseClicked(ImGuiMouseButton_Right));
    RecordingCanvas canvas;
    host.drawFrame(canvas);
    host.endFrame();

    // An empty FrameInput stands for everything released. If applyToImGui set only what is
    // present, Z and Ctrl would stay down and the wheel would go on scrolling.
    applyToImGui(FrameInput{});
    host.beginFrame();
    EXPECT_FALSE(ImGui::IsKeyDown(ImGui::GetKeyIndex(ImGuiKey_Z)));
    EXPECT_FALSE(ImGui::GetIO().KeyCtrl);
    EXPECT_EQ(ImGui::GetIO().MouseWheel, 0.0f);
    host.drawFrame(canvas);
    host.endFrame();
}
} // namespace
