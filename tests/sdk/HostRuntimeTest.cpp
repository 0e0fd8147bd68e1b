/*
 * Drives a HostRuntime through the wrappers a plugin uses and checks variables, logging, key
 * binds, deferred actions, drawables and game state. The wrappers hold a pointer to the runtime,
 * so each test makes the runtime first. A test queues or registers work through a wrapper, steps
 * the runtime by hand with calls such as runDrawables(), runDeferred() or pressKey(), then reads
 * the result from the runtime or from a RecordingCanvas, which keeps draw calls as text. The last
 * two tests cover the canvas side alone: how calls are printed, and a handle that has no canvas.
 */
#include <future>
#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>

#include "host/Host.h"
#include "pluginsdk/CVarManagerWrapper.h"
#include "pluginsdk/CanvasWrapper.h"
#include "pluginsdk/GameWrapper.h"
#include "pluginsdk/HostRuntime.h"
#include "pluginsdk/RecordingCanvas.h"

namespace {
TEST(HostRuntime, VariablesAreFoundByNameAndSetFromFloats) {
    HostRuntime runtime;
    CVarManagerWrapper console(&runtime);
    CVarWrapper registered = console.registerCvar("speed", "0", "how fast");
    EXPECT_TRUE(console.getCvar("missing").IsNull());
    // A null handle can still be read and gives an empty text, so a caller that skips the IsNull()
    // check does not crash here.
    EXPECT_EQ(console.getCvar("missing").getStringValue(), "");
    CVarWrapper found = console.getCvar("speed");
    ASSERT_FALSE(found.IsNull());
    // Set through one handle and read through the other, then the other way round: both stand for
    // the same variable. 1523.25 and -0.5 are exact in binary, so rounding cannot add digits to
    // the text.
    registered.setValue(1523.25f);
    EXPECT_EQ(found.getStringValue(), "1523.25");
    found.setValue(-0.5f);
    EXPECT_EQ(registered.getStringValue(), "-0.5");
    console.registerCvar("speed", "9", "again"); // an existing variable keeps its value
    EXPECT_EQ(found.getStringValue(), "-0.5");
}

TEST(HostRuntime, KeepsEveryLogLineInOrder) {
    HostRuntime runtime;
    std::vector<std::string> echoed;
    runtime.setLogListener([&](const std::string& line) { echoed.push_back(line); });
    CVarManagerWrapper console(&runtime);
    console.log("one");
    console.log("two");
    // The log names the first word only; the argument "now" is left out of the message.
    console.executeCommand("nosuchcommand now");
    const std::vector<std::string> expected{"one", "two", "Unknown command: nosuchcommand"};
    EXPECT_EQ(runtime.logLines(), expected);
    EXPECT_EQ(echoed, expected);
}

// SDK code on another thread (an image decoded off the frame thread) may log: its line waits
// and joins the log on the host's thread, at its next line or frame, never mid-frame.
TEST(HostRuntime, ALineFromAnotherThreadJoinsTheLogOnTheHostsThread) {
    HostRuntime runtime;
    std::vector<std::string> echoed;
    runtime.setLogListener([&](const std::string& line) { echoed.push_back(line); });
    // wait() lets the worker finish before the next check, so an empty log means that the line is
    // held back and not merely late.
    std::async(std::launch::async, [] { logToActiveHost("from a worker"); }).wait();
    EXPECT_TRUE(runtime.logLines().empty());
    RecordingCanvas canvas;
    // No drawable is registered; running an empty frame is enough to take in the waiting line.
    runtime.runDrawables(canvas);
    EXPECT_EQ(runtime.logLines(), std::vector<std::string>{"from a worker"});
    std::async(std::launch::async, [] { logToActiveHost("second"); }).wait();
    logToActiveHost("on the host's thread"); // in order: the waiting line first
    const std::vector<std::string> expected{"from a worker", "second", "on the host's thread"};
    EXPECT_EQ(runtime.logLines(), expected);
    EXPECT_EQ(echoed, expected);
}

TEST(HostRuntime, ABoundKeyRunsItsCommandAsData) {
    HostRuntime runtime;
    std::vector<std::string> received;
    runtime.registerCommand("togglemenu", [&](const std::string& args) { received.push_back(args); });
    CVarManagerWrapper console(&runtime);
    console.setBind("F5", "togglemenu DrawletMenu");
    console.setBind("F6; quit", "togglemenu Other"); // odd key text stays a key name
    EXPECT_TRUE(runtime.pressKey("F5"));
    // The bind made for "F6; quit" must not answer to plain F6, which would mean that the key text
    // had been split at the semicolon.
    EXPECT_FALSE(runtime.pressKey("F6"));
    EXPECT_TRUE(runtime.pressKey("F6; quit"));
    // The handler gets what follows the command's name: "togglemenu DrawletMenu" arrives as
    // "DrawletMenu".
    EXPECT_EQ(received, (std::vector<std::string>{"DrawletMenu", "Other"}));
    EXPECT_EQ(runtime.binds().size(), 2u);
}

TEST(HostRuntime, DeferredActionsRunOnceAfterTheFrameThatQueuedThem) {
    HostRuntime runtime;
    GameWrapper game(&runtime, 4);
    int runs = 0;
    PluginId seenOwner = 0;
    // The count goes 0, 1, 2, 2: nothing runs on queueing, the outer action runs in the first
    // pass, the inner one in the second, and the third finds nothing. If the inner one ran in the
    // same pass, an action that queues itself again would never let the pass end.
    game.Execute([&](GameWrapper* g) {
        ++runs;
        seenOwner = g->owner();
        // This runs after the outer action has returned. Its reference is to the test's own runs,
        // which is still alive then.
        g->Execute([&](GameWrapper*) { ++runs; }); // lands in the next frame
    });
    EXPECT_EQ(runs, 0);
    runtime.runDeferred();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seenOwner, 4u);
    runtime.runDeferred();
    EXPECT_EQ(runs, 2);
    runtime.runDeferred();
    EXPECT_EQ(runs, 2);
}

TEST(HostRuntime, AFailingDrawableIsLoggedAndTheOthersStillRun) {
    HostRuntime runtime;
    GameWrapper first(&runtime, 1);
    GameWrapper second(&runtime, 2);
    // The exception must stop at this drawable: the box of plugin 2 is still drawn, and the log
    // line names the owner, 1.
    first.RegisterDrawable([](CanvasWrapper) { throw std::runtime_error("boom"); });
    second.RegisterDrawable([](CanvasWrapper canvas) { canvas.DrawBox({1, 2}); });
    RecordingCanvas canvas;
    runtime.runDrawables(canvas);
    EXPECT_EQ(canvas.calls(), (std::vector<std::string>{"DrawBox(1, 2)"}));
    ASSERT_EQ(runtime.logLines().size(), 1u);
    EXPECT_EQ(runtime.logLines()[0], "A drawable of plugin 1 failed: boom");
    // Drops by owner, so the entry of plugin 2 is the one that stays.
    runtime.dropDrawables(1);
    EXPECT_EQ(runtime.drawableCount(), 1u);
}

// The registrations move the list the running drawable lives in; it must still be whole.
TEST(HostRuntime, ADrawableThatRegistersOthersKeepsRunningAndTheyStartNextFrame) {
    HostRuntime runtime;
    GameWrapper game(&runtime, 1);
    int added = 0;
    const std::string label = "still here";
    // label is captured by copy and so lives inside the stored callable. It is used after 64
    // registrations, enough to make a growing list move its entries; if the callable were
    // destroyed under the running call, the text would be gone.
    game.RegisterDrawable([&game, &added, label](CanvasWrapper canvas) {
        for (int i = 0; i < 64; ++i)
            game.RegisterDrawable([](CanvasWrapper) {});
        added += 64;
        canvas.DrawString(label, 1.0f, 1.0f, false, false);
    });
    RecordingCanvas canvas;
    runtime.runDrawables(canvas);
    EXPECT_EQ(canvas.calls(), (std::vector<std::string>{"DrawString(\"still here\", 1, 1, false, false)"}));
    // The first drawable and the 64 it added. That added is 64 and not 128 shows that the first
    // one ran once.
    EXPECT_EQ(runtime.drawableCount(), 65u);
    EXPECT_EQ(added, 64);
}

TEST(HostRuntime, GameStateReachesTheHandles) {
    HostRuntime runtime;
    GameWrapper game(&runtime, 1);
    EXPECT_FALSE(game.IsInFreeplay());
    EXPECT_TRUE(game.GetLocalCar().IsNull());
    // game was made before these changes and still sees them, so the handle asks the runtime at
    // each call and keeps no copy of the mode.
    runtime.gameMode = GameMode::CustomTraining;
    runtime.localCar = Vector{1.0f, 2.0f, 3.0f};
    EXPECT_TRUE(game.IsInCustomTraining());
    EXPECT_FALSE(game.IsInFreeplay());
    CarWrapper car = game.GetLocalCar();
    ASSERT_FALSE(car.IsNull());
    EXPECT_EQ(car.GetLocation().z, 3.0f);
}
} // namespace

namespace {
TEST(RecordingCanvas, PrintsWholeNumbersExactlyFractionsShortAndTextsEscaped) {
    RecordingCanvas canvas;
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, so a
    // minus sign in front of it would not give an int literal.
    canvas.SetPosition({2147483647, -2147483647 - 1});
    // A float cannot hold 0.9945 exactly; the printed text must be the short form and not the
    // digits of the stored value.
    canvas.DrawLine({0, 0}, {1920, 1080}, 0.9945f);
    canvas.DrawString("say \"hi\"\nC:\\", 1.0f, 2.5f, false, true);
    // The backslashes are doubled twice, once by the canvas and once for this C++ literal: the
    // line break in the text is printed as a backslash and an n.
    EXPECT_EQ(canvas.calls(),
              (std::vector<std::string>{"SetPosition(2147483647, -2147483648)",
                                        "DrawLine((0, 0), (1920, 1080), 0.9945)",
                                        "DrawString(\"say \\\"hi\\\"\\nC:\\\\\", 1, 2.5, false, true)"}));
}
} // namespace

namespace {
// A handle made without a canvas takes every call and draws nothing, on any thread.
TEST(CanvasWrapper, WithoutACanvasEveryCallIsTakenAndNothingIsDrawnOrMeasured) {
    // Returns the two measurements instead of checking them inside, so that the expectations run
    // on the test's own thread in both cases.
    const auto useEveryCall = [] {
        CanvasWrapper canvas(nullptr);
        canvas.SetColor(1, 2, 3, 4);
        canvas.SetPosition({5, 6});
        canvas.DrawString("text", 2.0f, 2.0f, true, true);
        canvas.DrawBox({10, 10});
        canvas.FillBox({10, 10});
        canvas.DrawLine({0, 0}, {9, 9}, 2.0f);
        canvas.DrawRect({0, 0}, {9, 9});
        canvas.FillTriangle({0, 0}, {9, 0}, {0, 9});
        canvas.DrawTexture(nullptr, 1.0f);
        canvas.DrawTile(nullptr, 1, 1, 0, 0, 1, 1, {1, 1, 1, 1}, 1, 1);
        canvas.DrawRotatedTile(nullptr, {0, 16384, 0}, 1, 1, 0, 0, 1, 1, 0.5f, 0.5f);
        return std::make_pair(canvas.GetSize(), canvas.GetStringSize("text", 2.0f, 2.0f));
    };
    // One run on this thread and one on a worker; get() waits for the worker and rethrows here if
    // a call threw.
    for (const auto& [size, measure] : {useEveryCall(), std::async(std::launch::async, useEveryCall).get()}) {
        EXPECT_EQ(size, (Vector2{0, 0}));
        EXPECT_EQ(measure, (Vector2F{0.0f, 0.0f}));
    }
}
} // namespace
