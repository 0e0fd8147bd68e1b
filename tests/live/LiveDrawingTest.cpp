// Live items through the plugin's frame: what reaches the canvas for colour rules, conditions,
// templates and test values, and that an unchanged value formats and measures nothing again.

#include <algorithm>
#include <string>
#include <vector>

#include "Drawlet/FixedText.h"
#include "Drawlet/canvas/ItemChanges.h"
#include "Drawlet/editing/Editing.h"
#include "Drawlet/live/LiveData.h"
#include "PluginFixture.h"

namespace {
// Every check reads the list of canvas calls that frame() gives back, so the tests see only what
// reached the canvas. The helpers below leave variables in runtime and items in
// plugin->canvasItems between frames, which lets a test change one thing and draw again.
class LiveDrawing : public PluginFixture {
  protected:
    // A variable that is already registered is changed in place, so a second call with the same
    // name acts like the game moving a value between two frames. Only an unknown name is
    // registered.
    void set(const std::string& name, const std::string& value) {
        if (auto variable = runtime.findVariable(name)) {
            variable->value = value;
            return;
        }
        ConsoleVariable made;
        made.name = name;
        runtime.registerVariable(made)->value = value;
    }

    // The box is white, and rule() makes no white, so SetColor(255, 255, 255, 255) can only mean
    // that no rule held.
    CanvasDrawBox& liveBox(const LiveSettings& settings) {
        auto& box = add<CanvasDrawBox>();
        box.color[0] = box.color[1] = box.color[2] = 1.0f;
        box.live.set(settings);
        return box;
    }

    // The template flag is the one live setting here. A test that wants rules as well has to copy
    // these settings, add to them and set them again.
    CanvasDrawString& liveText(const char* text) {
        auto& item = add<CanvasDrawString>();
        writeFixedText(item.text, text);
        LiveSettings settings;
        settings.templateText = true;
        item.live.set(settings);
        return item;
    }

    // Each call draws a new frame, so the answer holds for the variables and the game mode as they
    // stand at that moment.
    bool drawsBox() { return contains(frame(), "DrawBox(40, 40)"); }
    std::string firstColor() {
        // The prefix test takes the first SetColor of a new frame, which belongs to the item under
        // test only while nothing drawn before it sets a colour. "none" keeps a frame without
        // colour calls apart from a wrong colour.
        for (const std::string& call : frame())
            if (call.rfind("SetColor", 0) == 0) return call;
        return "none";
    }
};

// Colour parts run from 0 to 1 while opacity runs from 0 to 255. Blue stays 0, so a rule's colour
// differs from the white of liveBox whatever red and green are.
ColorRule rule(const char* variable, Compare op, double number, float red, float green,
               std::int32_t opacity = 255) {
    ColorRule made;
    made.test = {variable, op, number};
    made.color[0] = red;
    made.color[1] = green;
    made.color[2] = 0.0f;
    made.opacity = opacity;
    return made;
}

// A boost that goes green, yellow, red: the first rule that holds wins, else the item's own colour.
TEST_F(LiveDrawing, TheFirstColourRuleThatHoldsWins) {
    LiveSettings settings;
    // The order matters: every value up to 20 is also below 50, so with the first two rules
    // swapped red would never be reached.
    settings.colorRules = {rule("game_boost", Compare::LessEqual, 20, 1, 0),          // red
                           rule("game_boost", Compare::Less, 50, 1, 1),               // yellow
                           rule("game_boost", Compare::GreaterEqual, 50, 0, 1, 128)}; // green, half
    liveBox(settings);
    struct Case {
        const char* boost;
        const char* color;
    };
    // 20 and 20.5 lie on either side of the first limit, 49.99 and 50 on either side of the
    // second. 50 fails the "less than 50" rule and falls to the third, whose opacity of 128 shows
    // up as the fourth number.
    const Case cases[] = {
        {"0", "SetColor(255, 0, 0, 255)"},
        {"20", "SetColor(255, 0, 0, 255)"}, // both of the first hold
        {"20.5", "SetColor(255, 255, 0, 255)"},
        {"49.99", "SetColor(255, 255, 0, 255)"},
        {"50", "SetColor(0, 255, 0, 128)"},
        {"100", "SetColor(0, 255, 0, 128)"},
        {"full", "SetColor(255, 255, 255, 255)"}, // not a number: no rule holds
    };
    // The same box stays on the canvas for all values and no edit is reported, so each new colour
    // has to come from the changed variable alone.
    for (const Case& c : cases) {
        set("game_boost", c.boost);
        EXPECT_EQ(firstColor(), c.color) << "boost " << c.boost;
    }
    // The host withdraws its game's variables when the game ends.
    runtime.gameMode = GameMode::Freeplay;
    // This frame is drawn in freeplay, so the return to None and the loss of the variable both
    // fall between two frames. The rules must then stop holding instead of going on with the last
    // value, "full" or a number.
    frame();
    runtime.gameMode = GameMode::None;
    runtime.removeVariable("game_boost");
    EXPECT_EQ(firstColor(), "SetColor(255, 255, 255, 255)") << "withdrawn";
}

// Each comparison gets the values 9, 10 and 11 against a limit of 10; the middle one tells Less
// from LessEqual and Greater from GreaterEqual.
TEST_F(LiveDrawing, EachComparisonAtItsBoundary) {
    struct Case {
        Compare op;
        bool below, at, above; // value 9, 10, 11 against 10
    };
    const Case cases[] = {
        {Compare::Less, true, false, false},    {Compare::LessEqual, true, true, false},
        {Compare::Greater, false, false, true}, {Compare::GreaterEqual, false, true, true},
        {Compare::Equal, false, true, false},   {Compare::NotEqual, true, false, true},
    };
    for (const Case& c : cases) {
        LiveSettings settings;
        settings.colorRules = {rule("value", c.op, 10, 1, 0)};
        // The box of the previous comparison has to go, or firstColor() would report its colour
        // instead of the new one's.
        plugin->canvasItems.clear();
        liveBox(settings);
        const bool expected[] = {c.below, c.at, c.above};
        const char* values[] = {"9", "10", "11"};
        for (int i = 0; i < 3; ++i) {
            set("value", values[i]);
            // Red means the rule held and any other colour means it did not, so one comparison of
            // two booleans covers both outcomes.
            EXPECT_EQ(firstColor() == "SetColor(255, 0, 0, 255)", expected[i])
                << compareSymbol(c.op) << " 10 with " << values[i];
        }
    }
}

TEST_F(LiveDrawing, ConditionsFollowTheGameStateAndTheirTests) {
    struct Case {
        GameState state;
        Combine combine;
        bool withTest; // speed > 1000
        GameMode mode;
        const char* speed;
        bool shown;
    };
    // With All, the game state and the test must both hold; with Any, one is enough, as in
    // freeplay at speed 500. The last row is the special case: Always under Any does not count as
    // a condition that holds, otherwise the test could never hide the item. A speed of exactly
    // 1000 fails, because the test is Greater.
    const Case cases[] = {
        {GameState::Always, Combine::All, false, GameMode::None, "0", true},
        {GameState::Freeplay, Combine::All, false, GameMode::Freeplay, "0", true},
        {GameState::Freeplay, Combine::All, false, GameMode::CustomTraining, "0", false},
        {GameState::Freeplay, Combine::All, false, GameMode::None, "0", false},
        {GameState::CustomTraining, Combine::All, false, GameMode::CustomTraining, "0", true},
        {GameState::CustomTraining, Combine::All, false, GameMode::Freeplay, "0", false},
        {GameState::Neither, Combine::All, false, GameMode::None, "0", true},
        {GameState::Neither, Combine::All, false, GameMode::Freeplay, "0", false},
        {GameState::Always, Combine::All, true, GameMode::None, "1500", true},
        {GameState::Always, Combine::All, true, GameMode::None, "1000", false},
        {GameState::Freeplay, Combine::All, true, GameMode::Freeplay, "1500", true},
        {GameState::Freeplay, Combine::All, true, GameMode::Freeplay, "500", false},
        {GameState::Freeplay, Combine::All, true, GameMode::None, "1500", false},
        {GameState::Freeplay, Combine::Any, true, GameMode::None, "1500", true},
        {GameState::Freeplay, Combine::Any, true, GameMode::Freeplay, "500", true},
        {GameState::Freeplay, Combine::Any, true, GameMode::None, "500", false},
        {GameState::Always, Combine::Any, true, GameMode::None, "500", false},
    };
    for (const Case& c : cases) {
        plugin->canvasItems.clear();
        LiveSettings settings;
        settings.showWhen.state = c.state;
        settings.showWhen.combine = c.combine;
        // Without a test the list stays empty and the state alone decides, whatever the speed is.
        if (c.withTest) settings.showWhen.tests = {{"game_speed", Compare::Greater, 1000}};
        liveBox(settings);
        runtime.gameMode = c.mode;
        set("game_speed", c.speed);
        EXPECT_EQ(drawsBox(), c.shown)
            << gameStateName(c.state) << (c.combine == Combine::All ? " all" : " any") << " mode "
            << int(c.mode) << " speed " << c.speed;
    }
}

TEST_F(LiveDrawing, TheHideFlagWinsOverAConditionThatHolds) {
    liveBox(LiveSettings{}).hidden = true; // asks nothing: not live at all
    LiveSettings always;
    always.showWhen.tests = {{"x", Compare::Equal, 1}};
    set("x", "1");
    // This condition does hold, as x is 1, so only the hide flag can keep the box off the canvas.
    // The single check below covers both boxes, since either one being drawn would fail it.
    liveBox(always).hidden = true;
    EXPECT_FALSE(drawsBox());
}

TEST_F(LiveDrawing, TheEditorDrawsAConditionHiddenItemFaintlyUnlessAskedToShowItAsInGame) {
    LiveSettings settings;
    settings.showWhen.state = GameState::Freeplay;
    // The opacity of 240 gives a whole number when divided by three: 240 / 3 = 80, the last number
    // expected below. Red stays 255, so only the opacity is reduced and the rule still picks the
    // colour.
    settings.colorRules = {rule("x", Compare::Equal, 1, 1, 0, 240)};
    set("x", "1");
    liveBox(settings);
    runtime.gameMode = GameMode::None;
    // Nothing is selected at the start, so the index 0 expected further down can only come from
    // selectAt.
    plugin->selectedIndex = -1;
    EXPECT_FALSE(drawsBox()) << "editor closed: as in game";
    plugin->isWindowOpen = true;
    EXPECT_EQ(firstColor(), "SetColor(255, 0, 0, 80)") << "faint: a third of the rule's opacity";
    EXPECT_NE(LiveData::hiddenReason(plugin->canvasItems[0]->live).find("in freeplay"), std::string::npos);
    plugin->editing->selectAt({10, 10});
    EXPECT_EQ(plugin->selectedIndex, 0) << "picked while drawn faintly";
    plugin->live->setExactPreview(*plugin->cvarManager, true);
    // The earlier pick is undone first; otherwise the index 0 could be left over from it and say
    // nothing about the second selectAt.
    plugin->selectedIndex = -1;
    EXPECT_FALSE(drawsBox());
    plugin->editing->selectAt({10, 10});
    EXPECT_EQ(plugin->selectedIndex, -1) << "not picked when shown exactly as in game";
    EXPECT_EQ(runtime.findVariable(exactPreviewVariable)->value, "1") << "kept in the host's configuration";
}

TEST_F(LiveDrawing, TemplatesShowTheirVariablesAndFormatOnlyWhenAValueChanged) {
    set("game_speed", "1234.5");
    set("game_boost", "33");
    // 1234.5 lies exactly between two whole numbers and .0f rounds it to the even one, giving 1234
    // and not 1235. {game_boost} has no format and shows the variable's text as it is.
    liveText("Speed {game_speed:.0f} km/h, boost {game_boost}%");
    const std::vector<std::string>& first = frame();
    EXPECT_TRUE(contains(first, "DrawString(\"Speed 1234 km/h, boost 33%\", 8, 8, false, false)"));
    EXPECT_TRUE(contains(first, "GetStringSize(\"Speed 1234 km/h, boost 33%\", 8, 8)"));
    // The number is copied before the next frame, so that it can be compared with what the item
    // holds afterwards.
    const auto formattedAt = plugin->canvasItems[0]->live.state()->evaluatedAt;
    // Nothing was set since the last frame: the text must still be drawn, but without a
    // GetStringSize call and with evaluatedAt unmoved.
    const std::vector<std::string>& unchanged = frame();
    EXPECT_TRUE(contains(unchanged, "DrawString(\"Speed 1234 km/h, boost 33%\", 8, 8, false, false)"));
    EXPECT_FALSE(contains(unchanged, "GetStringSize(\"Speed 1234 km/h, boost 33%\", 8, 8)"))
        << "measured again";
    EXPECT_EQ(plugin->canvasItems[0]->live.state()->evaluatedAt, formattedAt) << "formatted again";
    set("game_boost", "34");
    EXPECT_TRUE(contains(frame(), "DrawString(\"Speed 1234 km/h, boost 34%\", 8, 8, false, false)"));
}

TEST_F(LiveDrawing, TemplateEdgesAndTheLoadACvarModeBesideThem) {
    // The four texts share one frame, and each takes a different path: a template that does not
    // parse, one whose variable does not exist, a text that names a variable to load, and a text
    // with braces but no live settings.
    auto& malformed = liveText("Speed {game_speed");
    // Only the placeholder turns into N/A; its format is passed over and the literal " m" after it
    // stays.
    auto& missing = liveText("{nothing_here:.1f} m");
    auto& cvar = add<CanvasDrawString>();
    cvar.loadCvar = true;
    writeFixedText(cvar.text, "game_speed");
    auto& notTemplate = add<CanvasDrawString>();
    writeFixedText(notTemplate.text, "{game_speed}");
    set("game_speed", "87.5");
    const std::vector<std::string>& calls = frame();
    EXPECT_TRUE(contains(calls, "DrawString(\"Speed {game_speed\", 8, 8, false, false)"))
        << "drawn unchanged";
    EXPECT_TRUE(contains(calls, "DrawString(\"N/A m\", 8, 8, false, false)"));
    EXPECT_TRUE(contains(calls, "DrawString(\"87.5\", 8, 8, false, false)")) << "Load a cvar as before";
    EXPECT_TRUE(contains(calls, "DrawString(\"{game_speed}\", 8, 8, false, false)"))
        << "template mode is off";
    (void)malformed;
    (void)missing;
    // An edit of the text (reported, as every edit is) is parsed again on the next frame.
    writeFixedText(malformed.text, "Speed {game_speed:.0f}");
    // The text was written straight into the item, so this call is what reports the edit. 87.5
    // then shows as 88, the even neighbour.
    plugin->itemChanges.changed("Edit");
    EXPECT_TRUE(contains(frame(), "DrawString(\"Speed 88\", 8, 8, false, false)"));
}

TEST_F(LiveDrawing, PreviewDrawsFromTheTestValuesAndFallsBackToTheGame) {
    set("game_speed", "10");
    auto& text = liveText("{game_speed:.0f} {game_boost:.0f} {game_clock}");
    // The settings are copied, extended and set as a whole, which keeps the template flag that
    // liveText turned on.
    LiveSettings settings = *text.live.settings();
    settings.colorRules = {rule("game_boost", Compare::Less, 20, 1, 0)};
    text.live.set(settings);
    TestValues tests;
    tests.set("game_boost", "12");
    tests.set("game_clock", "4:59");
    // Handing over test values changes nothing on the canvas until previewing is switched on, as
    // the next check shows.
    plugin->live->setTestValues(tests);
    EXPECT_TRUE(contains(frame(), "DrawString(\"10 N/A N/A\", 8, 8, false, false)")) << "not previewing";
    plugin->live->setPreviewing(true);
    const std::vector<std::string>& previewed = frame();
    // game_speed has no test value and keeps the game's 10, while the other two exist only as test
    // values. 4:59 is no number, but a placeholder without a format takes any text.
    EXPECT_TRUE(contains(previewed, "DrawString(\"10 12 4:59\", 8, 8, false, false)"));
    // The test value 12 is below 20, so the rule holds; outside the preview game_boost does not
    // exist and the rule cannot hold.
    EXPECT_EQ(previewed.front(), "SetColor(255, 0, 0, 255)") << "rules read the test values too";
    plugin->live->setPreviewing(false);
    EXPECT_TRUE(contains(frame(), "DrawString(\"10 N/A N/A\", 8, 8, false, false)"));
}

// The first frame looks for a variable that is not registered yet. That failed search must not be
// remembered for good, since registering the variable reports no edit of the item.
TEST_F(LiveDrawing, AVariableThatAppearsLaterIsFoundWithoutAnEdit) {
    liveText("{late:.0f}");
    EXPECT_TRUE(contains(frame(), "DrawString(\"N/A\", 8, 8, false, false)"));
    set("late", "5");
    EXPECT_TRUE(contains(frame(), "DrawString(\"5\", 8, 8, false, false)"));
}

TEST_F(LiveDrawing, ACopyTakesTheLiveSettingsAndWorksItsTextOutItself) {
    set("game_speed", "12");
    auto& original = liveText("{game_speed:.0f} u");
    // The original has to be drawn before it is copied, so that it has worked-out state which a
    // copy could wrongly take along.
    frame();
    plugin->copyItem(0);
    ASSERT_EQ(plugin->canvasItems.size(), 2u);
    const CanvasItem& copy = *plugin->canvasItems[1];
    ASSERT_FALSE(copy.live.empty());
    EXPECT_EQ(*copy.live.settings(), *original.live.settings());
    EXPECT_EQ(copy.live.state()->evaluatedAt, 0u) << "nothing of the original's working-out";
    set("game_speed", "13");
    const std::vector<std::string>& calls = frame();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "DrawString(\"13 u\", 8, 8, false, false)"), 2);
}

TEST_F(LiveDrawing, TilesTakeTheRuleAsTheirTint) {
    LiveSettings settings;
    // An opacity of 51 is 51 / 255 = 0.2 in the tint, as a tile takes its colour in parts from 0
    // to 1 where SetColor takes 0 to 255.
    settings.colorRules = {rule("x", Compare::Equal, 1, 0, 1, 51)};
    set("x", "1");
    auto& tile = add<CanvasDrawTile>();
    tile.image = std::make_shared<ImageWrapper>("C:/pictures/a.png");
    tile.loaded = true;
    tile.live.set(settings);
    bool tinted = false;
    for (const std::string& call : frame())
        tinted =
            tinted || (call.rfind("DrawTile", 0) == 0 && call.find("(0, 1, 0, 0.2)") != std::string::npos);
    EXPECT_TRUE(tinted);
}
} // namespace
