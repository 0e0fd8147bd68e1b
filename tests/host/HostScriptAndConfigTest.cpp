/*
 * Checks, in memory and without a window, the two text formats of the host: scripts and the
 * configuration. parseHostScript turns text into steps, and ScriptPlayer plays them against a
 * HostRuntime, handing the input of one frame at a time to a callback that says whether to go on.
 * readConfig applies the lines it can to a runtime and returns the others; the caller has to hand
 * these to writeConfig, or the save would lose them.
 */
#include <gtest/gtest.h>
#include <tuple>

#include "host/HostConfig.h"
#include "host/HostScript.h"
#include "host/KeyNames.h"
#include "host/ScriptPlayer.h"
#include "pluginsdk/HostRuntime.h"

namespace {
using Kind = ScriptStep::Kind;

TEST(HostScript, ReadsEveryStepAndSkipsCommentsAndBlankLines) {
    // Fourteen lines give twelve steps, as the comment and the blank line yield none. The spaces
    // around the click show that a line is trimmed before it is read.
    const ParsedScript parsed = parseHostScript("# a demo\n"
                                                "command togglemenu DrawletMenu\n"
                                                "\n"
                                                "  click 600 146  \n"
                                                "mouse -5 7.5\n"
                                                "down\nup\n"
                                                "type Hello world\n"
                                                "frames 3\n"
                                                "game training\n"
                                                "car 1 2 3\nnocar\n"
                                                "key F5\n"
                                                "screenshot out.png\n");
    ASSERT_EQ(parsed.error, "");
    // Fatal, since the checks below index steps up to 11.
    ASSERT_EQ(parsed.steps.size(), 12u);
    EXPECT_EQ(parsed.steps[0].kind, Kind::Command);
    EXPECT_EQ(parsed.steps[0].text, "togglemenu DrawletMenu");
    EXPECT_EQ(parsed.steps[1].kind, Kind::Click);
    EXPECT_EQ(parsed.steps[1].x, 600.0f);
    EXPECT_EQ(parsed.steps[1].y, 146.0f);
    EXPECT_EQ(parsed.steps[2].y, 7.5f);
    // Text steps take the rest of the line, inner spaces included, and not just one word.
    EXPECT_EQ(parsed.steps[5].text, "Hello world");
    EXPECT_EQ(parsed.steps[6].count, 3);
    EXPECT_EQ(parsed.steps[8].z, 3.0f);
    EXPECT_EQ(parsed.steps[11].text, "out.png");
}

TEST(HostScript, NamesTheLineItCannotRead) {
    struct Case {
        const char* script;
        const char* error;
    };
    // Lines are counted from 1. The cases cover an unknown word, a missing argument, a negative
    // count, characters left after a number, an unknown name and an argument where none belongs.
    for (const Case& c : {Case{"frames 1\njump 3\n", "line 2: unknown step \"jump\""},
                          Case{"click 10\n", "line 1: cannot read \"click 10\""},
                          Case{"frames -2\n", "line 1: cannot read \"frames -2\""},
                          Case{"frames 2x\n", "line 1: cannot read \"frames 2x\""},
                          Case{"game space\n", "line 1: cannot read \"game space\""},
                          Case{"down now\n", "line 1: cannot read \"down now\""},
                          Case{"command\n", "line 1: cannot read \"command\""}}) {
        const ParsedScript parsed = parseHostScript(c.script);
        EXPECT_EQ(parsed.error, c.error) << c.script;
        // A script is taken whole or not at all: the good "frames 1" before the bad line is
        // dropped as well, so a caller cannot play half a script.
        EXPECT_TRUE(parsed.steps.empty());
    }
}

TEST(ScriptPlayer, ClickHoversPressesAndReleasesOverThreeFrames) {
    HostRuntime runtime;
    std::vector<FrameInput> frames;
    // mouse and type use up no frame; they shape the next one. The click makes three frames and
    // "frames 1" a fourth. The click also replaces the position 1 1 before a frame has seen it, so
    // the cursor is at 40 from the first frame on.
    ScriptPlayer player(runtime, parseHostScript("mouse 1 1\ntype ab\nclick 40 50\nframes 1\n").steps);
    player.play([&](const FrameInput& input, const std::string&) {
        frames.push_back(input);
        return true;
    });
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0].typed, "ab");
    EXPECT_EQ(frames[1].typed, "") << "typed text is handed over once";
    // The first frame only hovers, so the interface sees the cursor over an item before the button
    // goes down; the press lasts one frame.
    const bool downs[] = {false, true, false, false};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].cursorX, 40.0f);
        EXPECT_EQ(frames[i].buttonDown, downs[i]) << i;
    }
}

TEST(HostScript, ReadsKeysWithModifiersInAnyCaseAndRefusesUnknownOnes) {
    struct Case {
        const char* line;
        const char* key; // the host's spelling; null when refused
        bool ctrl, shift, alt;
    };
    // Modifiers may come in any order and case, and the step stores the host's own spelling:
    // "pagedown" becomes "PageDown". enter, backspace and escape are short forms that give the
    // same kind of step. A plus with nothing after it is refused, and so is an unknown modifier.
    for (const Case& c :
         {Case{"key F5", "F5", false, false, false}, Case{"key ctrl+z", "Z", true, false, false},
          Case{"key Shift+UP", "Up", false, true, false},
          Case{"key ctrl+alt+shift+pagedown", "PageDown", true, true, true},
          Case{"enter", "Enter", false, false, false}, Case{"backspace", "Backspace", false, false, false},
          Case{"escape", "Escape", false, false, false}, Case{"key Ctrl+Q+", nullptr, false, false, false},
          Case{"key meta+z", nullptr, false, false, false}, Case{"key F26", nullptr, false, false, false},
          Case{"key ctrl+", nullptr, false, false, false}, Case{"enter 2", nullptr, false, false, false}}) {
        const ParsedScript parsed = parseHostScript(c.line);
        if (c.key == nullptr) {
            EXPECT_EQ(parsed.error, "line 1: cannot read \"" + std::string(c.line) + "\"");
            // A refused line has no step to look at.
            continue;
        }
        ASSERT_EQ(parsed.steps.size(), 1u) << c.line << parsed.error;
        const ScriptStep& step = parsed.steps[0];
        EXPECT_EQ(step.kind, Kind::Key);
        EXPECT_EQ(step.text, c.key) << c.line;
        // A key step carries its key twice: by name in text and as a code in count, the field that
        // holds the number of frames in a frames step. The two must agree.
        EXPECT_EQ(keyName(step.count), c.key) << c.line;
        EXPECT_EQ(std::tie(step.ctrl, step.shift, step.alt), std::tie(c.ctrl, c.shift, c.alt)) << c.line;
    }
    for (const char* bad : {"wheel", "wheel up", "rightclick 3", "wheel 1 2"})
        EXPECT_FALSE(parseHostScript(bad).error.empty()) << bad;
}

// Keys, modifiers and the wheel act in the next frame only; a right click is hover, press, release.
TEST(ScriptPlayer, KeysWheelAndRightClickReachTheFramesTheyBelongTo) {
    HostRuntime runtime;
    runtime.registerCommand("opened", [&](const std::string&) { runtime.log("opened"); });
    runtime.setBind("F5", "opened");
    runtime.setBind("Z", "opened");
    std::vector<FrameInput> frames;
    // "frames 1" closes the first frame, with ctrl+z and the wheel in it. F5 and Enter then wait
    // for the next frame, which is the hover of the right click, so its three frames make four in
    // all.
    ScriptPlayer player(
        runtime, parseHostScript("key ctrl+z\nwheel -2.5\nframes 1\nkey F5\nenter\nrightclick 7 9\n").steps);
    player.play([&](const FrameInput& input, const std::string&) {
        frames.push_back(input);
        return true;
    });
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0].keys, std::vector<int>{keyCode("Z")});
    EXPECT_TRUE(frames[0].ctrl);
    EXPECT_EQ(frames[0].wheel, -2.5f);
    // Both keys land in one frame in the order of their steps, and the earlier Z is gone.
    EXPECT_EQ(frames[1].keys, (std::vector<int>{keyCode("F5"), keyCode("Enter")}));
    EXPECT_FALSE(frames[1].ctrl);
    EXPECT_EQ(frames[1].wheel, 0.0f);
    // These are the right click's frames alone; frame 0 belongs to the steps before it, hence the
    // i - 1 below.
    const bool rightDowns[] = {false, true, false};
    for (std::size_t i = 1; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].cursorX, 7.0f);
        EXPECT_EQ(frames[i].rightButtonDown, rightDowns[i - 1]) << i;
        EXPECT_FALSE(frames[i].buttonDown);
    }
    EXPECT_TRUE(frames[2].keys.empty());
    EXPECT_EQ(runtime.logLines(), std::vector<std::string>{"opened"})
        << "F5 ran its bind; ctrl+z is no game key";
}

TEST(ScriptPlayer, StopsWhenAFrameSaysSo) {
    HostRuntime runtime;
    int frames = 0;
    ScriptPlayer player(runtime, parseHostScript("frames 5\ncommand echo\n").steps);
    // The callback answers true at frame 1 (1 < 2) and false at frame 2 (2 < 2), so two of the
    // five frames run and play() itself returns false.
    EXPECT_FALSE(player.play([&](const FrameInput&, const std::string&) { return ++frames < 2; }));
    EXPECT_EQ(frames, 2);
    // No command "echo" is registered, so running that step would have left a line in the log.
    EXPECT_TRUE(runtime.logLines().empty()) << "steps after the stop did not run";
}

TEST(HostConfig, SavedVariablesAndBindsReadBackExactly) {
    HostRuntime saved;
    ConsoleVariable kept;
    kept.name = "drawlet_carposx";
    kept.defaultValue = "0";
    ConsoleVariable notKept = kept;
    notKept.name = "session_only";
    notKept.saveToConfig = false;
    // registerVariable hands back a pointer to the runtime's own variable, so `kept` still has its
    // old contents and can be registered in the second runtime. The value differs from the
    // default, or a failed read would go unnoticed.
    saved.registerVariable(kept)->value = "12.5";
    saved.registerVariable(notKept)->value = "7";
    saved.setBind("F5", "togglemenu DrawletMenu");
    // Quotes, a backslash and a line break must be escaped on writing: an unescaped line break
    // would split the bind into two lines. No key check is set on this runtime, so such a key name
    // is accepted.
    saved.setBind("odd \"key\" \\ name", "say \"hi\"\nquit");

    const std::string text = writeConfig(saved);
    EXPECT_EQ(text.find("session_only"), std::string::npos);

    HostRuntime loaded;
    // Registered before the read, because a set line for an unknown variable is kept for the save
    // and not applied.
    loaded.registerVariable(kept);
    loaded.registerVariable(notKept);
    readConfig(loaded, text);
    EXPECT_EQ(loaded.findVariable("drawlet_carposx")->value, "12.5");
    // "0" is the default, copied from `kept`; the 7 of the first runtime was left out of the text.
    EXPECT_EQ(loaded.findVariable("session_only")->value, "0");
    EXPECT_EQ(loaded.binds(), saved.binds());
    EXPECT_TRUE(loaded.logLines().empty());
}

TEST(HostConfig, SkipsAndLogsLinesItCannotReadAndKeepsThemForTheSave) {
    HostRuntime runtime;
    const auto kept = readConfig(runtime, "bind \"F5\"\nset x unquoted\nbind \"F6\" \"togglemenu A\"\n");
    EXPECT_EQ(runtime.binds().size(), 1u);
    EXPECT_EQ(runtime.logLines(),
              (std::vector<std::string>{"config line 1 skipped (kept in the file): bind \"F5\"",
                                        "config line 2 skipped (kept in the file): set x unquoted"}));
    // What the runtime holds is written first and the kept lines after it in their old order, so
    // the bind to F6 moves ahead of the two lines that stood before it.
    EXPECT_EQ(writeConfig(runtime, kept), "# gantry-host configuration\n"
                                          "bind \"F6\" \"togglemenu A\"\n"
                                          "bind \"F5\"\n"
                                          "set x unquoted\n");
}

// What one run does not use is written back as it was: comments, junk, settings of variables no
// plugin of this run registered, binds to keys the host refuses. A variable registered after all
// is written once, with its value of this run.
TEST(HostConfig, ASaveKeepsEveryLineTheRunDidNotTake) {
    // The length is given because the NUL in the middle would otherwise end the string after two
    // bytes.
    const std::string junk("\x01\xff\x00zz", 5);
    const std::string text = "# gantry-host configuration\n# my note\n" + junk +
                             "\nset later_var \"1\"\nset absent_var \"2\"\nbind \"Ctrl+Q\" \"quit\"\n";
    HostRuntime runtime;
    // Set before the read, since binds are checked as they are read; otherwise Ctrl+Q would be
    // taken and not kept.
    runtime.setKeyCheck([](const std::string& key) { return key == "F5"; });
    const auto kept = readConfig(runtime, text);
    EXPECT_TRUE(runtime.binds().empty());
    // Registered after the read, when its set line has already been put among the kept ones. The
    // save must then drop that line in favour of the value 9, while absent_var, which stays
    // unregistered, comes back as it was.
    ConsoleVariable later;
    later.name = "later_var";
    runtime.registerVariable(later)->value = "9";
    // The header of the old text is not kept as a comment, or it would be doubled with each save.
    EXPECT_EQ(writeConfig(runtime, kept), "# gantry-host configuration\nset later_var \"9\"\n# my note\n" +
                                              junk + "\nset absent_var \"2\"\nbind \"Ctrl+Q\" \"quit\"\n");
}

// A resize takes whole sizes the host can show, as --size does, and reaches the next frame only.
TEST(ScriptPlayer, AResizeReachesTheNextFrameOnly) {
    struct Case {
        const char* line;
        bool taken;
    };
    // Both limits are allowed, 320x240 and 8192x8192, and one step outside is refused, as are a
    // fraction, a missing height and a third number.
    for (const Case& c :
         {Case{"resize 1280 720", true}, Case{"resize 320 240", true}, Case{"resize 8192 8192", true},
          Case{"resize 319 240", false}, Case{"resize 1280 8193", false}, Case{"resize 1280.5 720", false},
          Case{"resize 1280", false}, Case{"resize 1280 720 1", false}}) {
        const ParsedScript parsed = parseHostScript(c.line);
        EXPECT_EQ(parsed.error.empty(), c.taken) << c.line << ": " << parsed.error;
    }
    HostRuntime runtime;
    std::vector<FrameInput> frames;
    ScriptPlayer(runtime, parseHostScript("resize 1280 720\nframes 2\n").steps)
        .play([&](const FrameInput& input, const std::string&) {
            frames.push_back(input);
            return true;
        });
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].resizeWidth, 1280);
    EXPECT_EQ(frames[0].resizeHeight, 720);
    // A width of 0 stands for no resize asked in this frame.
    EXPECT_EQ(frames[1].resizeWidth, 0) << "the window keeps its new size; nothing more to ask";
}

// A configuration is the player's file: every line the run did not take comes back byte for byte,
// blank ones, ones with a carriage return and a last one without its line end included.
TEST(HostConfig, LinesNotTakenComeBackByteForByte) {
    // Holds an empty line, one of spaces, one of just a carriage return, a comment and an
    // unregistered setting that both end in a carriage return, a tab, and an end without a line
    // break.
    const std::string untaken = "\n   \n\r\n# note\r\nset absent \"1\"\r\n\t\n# end, no line end";
    HostRuntime runtime;
    ConsoleVariable taken;
    taken.name = "taken";
    runtime.registerVariable(taken);
    const auto kept = readConfig(runtime, "set taken \"5\"\n" + untaken);
    EXPECT_EQ(runtime.findVariable("taken")->value, "5");
    const std::string saved = writeConfig(runtime, kept);
    EXPECT_EQ(saved, "# gantry-host configuration\nset taken \"5\"\n" + untaken);
    // Reading and saving the result must give the same text again. If the header or the taken
    // setting were kept as well as written, the file would grow from run to run.
    EXPECT_EQ(writeConfig(runtime, readConfig(runtime, saved)), saved) << "and again in the next run";
}

TEST(HostConfig, TellsATextFromSomethingElse) {
    struct Case {
        std::string bytes;
        const char* fault;
    };
    // An empty fault means the bytes pass as text. The explicit length 11 carries the NUL in: the
    // line before it has 10 bytes, so it sits at offset 10. "\xc3" alone is a two-byte character
    // cut off by the end, while the four bytes from F0 in the second case form one whole
    // character.
    for (const Case& c :
         {Case{"", ""}, Case{"set a \"caf\xc3\xa9 \xf0\x9f\x8e\xae\"\r\n\n", ""},
          Case{std::string("set a \"1\"\n\0", 11), "not a text file (a NUL byte at offset 10)"},
          Case{"set a \"caf\xe9\"\n", "not UTF-8 text"}, Case{"\xc3", "not UTF-8 text"},
          Case{"\xed\xa0\x80", "not UTF-8 text"}, // a UTF-16 surrogate
          Case{"\xc0\xaf", "not UTF-8 text"}}) {  // an overlong '/'
        EXPECT_EQ(configTextFault(c.bytes), c.fault) << c.bytes;
    }
}
} // namespace
