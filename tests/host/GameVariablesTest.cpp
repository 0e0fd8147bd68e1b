/*
 * Tests where the game variables come from and how they reach the host. Values are computed by the
 * demo match or read from a parsed feed file, both looked up by frame number at 60 frames a
 * second. GamePublisher counts the frames of the current game and registers those values with the
 * host on each publish, withdrawing them when the game mode ends. The first tests check the
 * sources alone, the publisher tests the whole path.
 */
#include <gtest/gtest.h>
#include <map>

#include "host/DemoGame.h"
#include "host/GameFeed.h"
#include "host/GamePublisher.h"
#include "pluginsdk/HostRuntime.h"

namespace {
using Variables = std::vector<std::pair<std::string, std::string>>;

// What a HUD would show at chosen moments of the demo match (60 frames a second).
TEST(DemoGame, ValuesAtChosenFramesOfTheMatch) {
    struct Case {
        long long frame;
        const char* speed;
        const char* boost;
        const char* clock;
        const char* blue;
        const char* orange;
    };
    // The expected speeds follow 1150 * (1 - cos(2 * pi * frame / 720)): frame 90 is an eighth of
    // the cycle, giving 336.8. The clock rounds up, so frame 220, at 3.67 s, leaves 296.33 and
    // shows 297. Pads add 12 every 40 frames from frame 180: four by frame 360 make 48, and nine
    // by 540 would make 108 but stop at 100. At frame 18060 the clock and scores start over while
    // speed and boost run on.
    for (const Case& c : {
             Case{0, "0.0", "100", "300", "0", "0"},
             Case{90, "336.8", "50", "299", "0", "0"},    // half the tank drained in 1.5 s
             Case{180, "1150.0", "0", "297", "0", "0"},   // empty after 3 s
             Case{219, "1533.9", "0", "297", "0", "0"},   // the first pad is 40 frames away
             Case{220, "1543.3", "12", "297", "0", "0"},  // pad
             Case{360, "2300.0", "48", "294", "0", "0"},  // top speed half way through its 12 s
             Case{540, "1150.0", "100", "291", "0", "0"}, // full again
             Case{580, "756.7", "100", "291", "0", "0"},  // the next drain begins full
             Case{720, "0.0", "23", "288", "0", "0"},     // standing still
             Case{2400, "1725.0", "56", "260", "1", "0"}, // blue's goal at 40 s
             Case{3900, "2145.9", "72", "235", "1", "1"}, // orange's at 65 s
             Case{18059, "149.1", "57", "0", "7", "4"},   // 0:00 left
             Case{18060, "154.1", "56", "300", "0", "0"}, // and a new match
         }) {
        // Compared as a vector, so the order of the variables is checked as well as their values.
        const Variables expected{{"game_speed", c.speed},
                                 {"game_boost", c.boost},
                                 {"game_clock", c.clock},
                                 {"game_score_blue", c.blue},
                                 {"game_score_orange", c.orange}};
        EXPECT_EQ(demoGameVariables(c.frame), expected) << "frame " << c.frame;
    }
}

// Over a whole match every value keeps to its range and moves the way the game's would.
TEST(DemoGame, ValuesStayInRangeAndMoveLikeAMatch) {
    // Stops at frame 18059, the last of the match. At 18060 the clock jumps back to 300 and the
    // scores to 0, which would break the checks against the previous frame.
    DemoGameState before = demoGameAt(0);
    int drains = 0, refills = 0;
    for (long long frame = 1; frame < 18060; ++frame) {
        const DemoGameState now = demoGameAt(frame);
        ASSERT_GE(now.speed, 0.0) << frame;
        ASSERT_LE(now.speed, 2300.0) << frame;
        ASSERT_GE(now.boost, 0) << frame;
        ASSERT_LE(now.boost, 100) << frame;
        ASSERT_LE(now.clock, before.clock) << frame;
        // Together with the check above, the clock either holds or drops by exactly one second
        // between frames.
        ASSERT_LE(before.clock - now.clock, 1) << frame;
        ASSERT_GE(now.scoreBlue, before.scoreBlue) << frame;
        ASSERT_GE(now.scoreOrange, before.scoreOrange) << frame;
        drains += now.boost < before.boost ? 1 : 0;
        refills += now.boost > before.boost ? 1 : 0;
        before = now;
    }
    // Without these counts a boost that never changed would pass every range check.
    EXPECT_GT(drains, 1000);
    EXPECT_GT(refills, 100);
}

// Keeps only the host's variables whose name begins with "game_". Searching backwards from
// position 0 can match only at the start of the name.
std::map<std::string, std::string> gameVariablesOf(const HostRuntime& runtime) {
    std::map<std::string, std::string> found;
    for (const auto& [name, variable] : runtime.variables())
        if (name.rfind("game_", 0) == 0) found[name] = variable->value;
    return found;
}

// Drops the order of the list, so it can be compared with what the host holds. If a name came
// twice, the first value would stay.
std::map<std::string, std::string> asMap(const Variables& variables) {
    return std::map<std::string, std::string>(variables.begin(), variables.end());
}

// The variables exist only in a game, count frames from the game's start, are never saved to
// the configuration, and a plugin's own variable of the same name stays the plugin's.
TEST(GamePublisher, PublishesTheDemoGameOnlyInFreeplayAndTraining) {
    HostRuntime runtime;
    GamePublisher game;
    // Prepared here but registered only for the second game, so the first one can publish its own
    // game_clock.
    ConsoleVariable pluginOwn;
    pluginOwn.name = "game_clock";
    pluginOwn.defaultValue = "mine";

    game.publish(runtime);
    EXPECT_TRUE(gameVariablesOf(runtime).empty()) << "no game: no game variables";

    runtime.gameMode = GameMode::Freeplay;
    // The first publish of a game is frame 0, so a hundred of them end on frame 99.
    for (int frame = 0; frame < 100; ++frame)
        game.publish(runtime);
    EXPECT_EQ(gameVariablesOf(runtime), asMap(demoGameVariables(99)));
    EXPECT_FALSE(runtime.findVariable("game_speed")->saveToConfig);

    runtime.gameMode = GameMode::None;
    // The publisher notices the end of the game only when it is called again, so this call is what
    // withdraws the variables.
    game.publish(runtime);
    EXPECT_TRUE(gameVariablesOf(runtime).empty()) << "withdrawn when the game ends";

    // Registered before the new game starts, so the publisher finds the name taken and leaves the
    // value alone.
    runtime.registerVariable(pluginOwn);
    runtime.gameMode = GameMode::CustomTraining;
    game.publish(runtime);
    // Frame 0 and not 100: the count starts over with each game.
    auto expected = asMap(demoGameVariables(0));
    expected["game_clock"] = "mine";
    EXPECT_EQ(gameVariablesOf(runtime), expected) << "a new game starts at its frame 0";
    runtime.gameMode = GameMode::None;
    game.publish(runtime);
    // Withdrawing takes away only what the publisher registered, so the plugin's variable outlives
    // the game.
    EXPECT_EQ(gameVariablesOf(runtime), (std::map<std::string, std::string>{{"game_clock", "mine"}}));
}

// Before its first row a feed gives no variables at all, and after its last row that row's values
// hold for good.
TEST(GameFeed, PlaysEachRowFromItsFrameUntilTheNext) {
    struct Case {
        const char* file;
        long long frame;
        Variables expected;
    };
    // Mixes what the parser must accept: spaces around column names, both kinds of line ending, a
    // blank line, and a last row with no line end. Values come back as written, so "-1e2" is not
    // turned into "-100".
    const char* frames = "frame, game_speed ,game_boost\r\n\n10,100,33\r\n20,250.5,-1e2\n40,0,0";
    // Times are seconds, turned into frames at 60 a second: 0.5 becomes frame 30 and 1 becomes
    // frame 60.
    const char* seconds = "time,game_clock\n0.5,300\n1,299\n";
    for (const Case& c : {
             Case{frames, 0, {}},
             Case{frames, 9, {}},
             Case{frames, 10, {{"game_speed", "100"}, {"game_boost", "33"}}},
             Case{frames, 19, {{"game_speed", "100"}, {"game_boost", "33"}}},
             Case{frames, 20, {{"game_speed", "250.5"}, {"game_boost", "-1e2"}}},
             Case{frames, 1000000, {{"game_speed", "0"}, {"game_boost", "0"}}},
             Case{seconds, 29, {}},
             Case{seconds, 30, {{"game_clock", "300"}}},
             Case{seconds, 59, {{"game_clock", "300"}}},
             Case{seconds, 60, {{"game_clock", "299"}}},
         }) {
        const ParsedFeed parsed = parseGameFeed(c.file);
        // Must stop the test on failure, since the next line dereferences the feed.
        ASSERT_TRUE(parsed.feed) << parsed.error;
        EXPECT_EQ(parsed.feed->variablesAt(c.frame), c.expected) << c.file << " at frame " << c.frame;
    }
}

TEST(GameFeed, ABadFileIsNamedByItsLineAndFault) {
    struct Case {
        std::string file;
        const char* error;
    };
    for (const Case& c : {
             Case{"", "empty: the first line names the columns (frame or time, then variables)"},
             Case{"\n \n", "empty: the first line names the columns (frame or time, then variables)"},
             Case{"frame,game_speed\n", "no rows after the first line"},
             Case{"tick,game_speed\n0,1\n",
                  "line 1: the first column is \"frame\" or \"time\", not \"tick\""},
             Case{"frame\n0\n", "line 1: no variable columns after \"frame\""},
             Case{"frame,game speed\n0,1\n",
                  "line 1: column 2: \"game speed\" is not a variable name (letters, digits and _)"},
             Case{"frame,a,\n0,1,2\n",
                  "line 1: column 3: \"\" is not a variable name (letters, digits and _)"},
             Case{"frame,a,b,a\n0,1,2,3\n", "line 1: column 4: \"a\" is named twice"},
             Case{"frame,a,b\n0,1\n", "line 2: 2 cells, the first line has 3"},
             Case{"frame,a\n0,1,2\n", "line 2: 3 cells, the first line has 2"},
             Case{"frame,a\n-1,1\n", "line 2: frame \"-1\" is not a whole number from 0 to 1000000000000"},
             Case{"frame,a\n1.5,1\n", "line 2: frame \"1.5\" is not a whole number from 0 to 1000000000000"},
             Case{"frame,a\n99999999999999999999,1\n",
                  "line 2: frame \"99999999999999999999\" is not a whole number from 0 to 1000000000000"},
             Case{"time,a\nsoon,1\n",
                  "line 2: time \"soon\" is not a number of seconds from 0 to 1000000000"},
             Case{"time,a\nnan,1\n", "line 2: time \"nan\" is not a number of seconds from 0 to 1000000000"},
             Case{"frame,a\n5,1\n\n5,2\n", "line 4: frame 5 does not come after the row before it"},
             Case{"time,a\n2,1\n1.5,2\n", "line 3: time 1.5 does not come after the row before it"},
             Case{"frame,a,b\n0,1,fast\n", "line 2: column 3 (b): \"fast\" is not a number"},
             Case{"frame,a\n0,inf\n", "line 2: column 2 (a): \"inf\" is not a number"},
             Case{"frame,a\n0,\n", "line 2: column 2 (a): \"\" is not a number"},
             Case{"frame,a\n0," + std::string(100, '7') + "x\n",
                  "line 2: column 2 (a): \"7777777777777777777777777777777777777777...\" is not a number"},
             Case{std::string("\x89PNG\r\n\x1a\n\0\0", 10),
                  "line 1: the first column is \"frame\" or \"time\", not \"\x89PNG\""},
         }) {
        const ParsedFeed parsed = parseGameFeed(c.file);
        EXPECT_FALSE(parsed.feed) << c.file;
        EXPECT_EQ(parsed.error, c.error) << c.file;
    }
}

// A feed stands in for the demo game: only its own columns, from the game's first frame.
TEST(GamePublisher, PlaysAFeedInsteadOfTheDemoGame) {
    HostRuntime runtime;
    GamePublisher game;
    // Given before the game starts, so its row for frame 0 is what the first publish shows.
    game.play(*parseGameFeed("frame,game_speed,game_boost\n0,10,90\n2,20,80\n").feed);
    runtime.gameMode = GameMode::Freeplay;
    // One entry per publish, for frames 0, 1 and 2. Frame 1 has no row and repeats frame 0's
    // values. The maps hold just the two columns, so a clock or score from the demo game would
    // fail the comparison.
    const std::vector<std::map<std::string, std::string>> expected{
        {{"game_speed", "10"}, {"game_boost", "90"}},
        {{"game_speed", "10"}, {"game_boost", "90"}},
        {{"game_speed", "20"}, {"game_boost", "80"}},
    };
    for (const auto& values : expected) {
        game.publish(runtime);
        EXPECT_EQ(gameVariablesOf(runtime), values);
    }
}
} // namespace
