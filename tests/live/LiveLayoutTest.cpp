// The live fields in layout files: every one survives a round trip, a plain layout is written as
// before, and a record this reader cannot take is kept as it came.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "Drawlet/FixedText.h"
#include "Drawlet/canvas/ItemKinds.h"
#include "Drawlet/canvas/ItemRecords.h"
#include "Drawlet/layouts/LayoutFormat.h"

namespace {
// The second rule sets neither colour nor opacity, so default values make the round trip beside
// chosen ones. The chosen colour parts 0.25, 0.5 and 1 are exact in binary, so comparing them
// after writing and reading needs no tolerance.
LiveSettings everyField() {
    LiveSettings settings;
    settings.templateText = true;
    ColorRule low;
    low.test = {"game_boost", Compare::LessEqual, 20.5};
    low.color[0] = 0.25f;
    low.color[1] = 0.5f;
    low.color[2] = 1.0f;
    low.opacity = 77;
    ColorRule high;
    high.test = {"game_boost", Compare::NotEqual, -3};
    settings.colorRules = {low, high};
    settings.showWhen.state = GameState::CustomTraining;
    settings.showWhen.combine = Combine::Any;
    // Together with LessEqual and NotEqual in the two rules, these four tests use each of the six
    // comparisons once, so a spelling that is written but not read back would show.
    settings.showWhen.tests = {{"game_speed", Compare::Greater, 1000},
                               {"game_clock", Compare::Equal, 0},
                               {"x", Compare::Less, 1},
                               {"y", Compare::GreaterEqual, 2}};
    return settings;
}

// The three items cover a full live record, one with nothing but a state, and none at all. Every
// call builds new items, so a test may change its layout without touching another's.
Layout liveLayout() {
    Layout layout;
    layout.canvasSize = {1920, 1080};
    auto text = makeDefaultItem("String");
    // The cast relies on the kind "String" being made as a CanvasDrawString; another kind here
    // would be undefined behaviour.
    writeFixedText(static_cast<CanvasDrawString&>(*text).text, "Speed {game_speed:.0f} km/h");
    text->live.set(everyField());
    auto box = makeDefaultItem("Box");
    box->layer = 1;
    LiveSettings onlyState;
    onlyState.showWhen.state = GameState::Neither;
    box->live.set(onlyState);
    auto plain = makeDefaultItem("Line");
    plain->layer = 2;
    layout.items = {text, box, plain};
    layout.testValues.set("game_speed", "1500");
    layout.testValues.set("game_boost", "12");
    return layout;
}

TEST(LiveLayout, EveryLiveFieldAndTheTestValuesSurviveARoundTrip) {
    const Layout layout = liveLayout();
    // The indented and the compact form have to read back to the same layout.
    for (bool pretty : {true, false}) {
        const LayoutReading read = readLayoutText(writeLayoutText(layout, pretty));
        // This must stop the test on a refusal, because every line after it dereferences the
        // layout. The size check below protects the indexing in the same way.
        ASSERT_TRUE(read.layout) << read.refusal;
        ASSERT_EQ(read.layout->items.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_TRUE(sameFields(*read.layout->items[i], *layout.items[i])) << "item " << i;
        EXPECT_EQ(*read.layout->items[0]->live.settings(), everyField());
        // An item without live settings must come back with none, not with a record full of
        // defaults.
        EXPECT_TRUE(read.layout->items[2]->live.empty());
        EXPECT_EQ(read.layout->testValues, layout.testValues);
        EXPECT_TRUE(read.layout->kept.empty()) << "nothing left unread";
        EXPECT_TRUE(read.notes.empty());
    }
}

TEST(LiveLayout, APlainLayoutIsWrittenAsBefore) {
    Layout layout = liveLayout();
    // Setting default settings counts as having none, so the writer leaves the whole record out
    // instead of writing empty fields.
    layout.items[0]->live.set(LiveSettings{});
    layout.items[1]->live.set(LiveSettings{});
    layout.testValues = {};
    const std::string text = writeLayoutText(layout, true);
    // The search covers the whole document, so the names and texts in liveLayout() must not
    // contain "live" or "testValues" themselves.
    EXPECT_EQ(text.find("live"), std::string::npos);
    EXPECT_EQ(text.find("testValues"), std::string::npos);
}

// What an older reader sees: the same document with the live parts as unknown fields, which it
// keeps (KeptJson); everything it knows reads the same.
TEST(LiveLayout, TheLiveFieldsAreOrdinaryJsonBesideTheKnownFields) {
    const Layout layout = liveLayout();
    const nlohmann::json document = nlohmann::json::parse(writeLayoutText(layout, false));
    EXPECT_EQ(document.at("testValues").at("game_speed"), "1500");
    const nlohmann::json& text = document.at("items").at(0);
    EXPECT_EQ(text.at("text"), "Speed {game_speed:.0f} km/h");
    // These spellings are what layout files store, so renaming an enumerator in the code must not
    // change them.
    EXPECT_EQ(text.at("live").at("template"), true);
    EXPECT_EQ(text.at("live").at("colorRules").at(0).at("compare"), "<=");
    EXPECT_EQ(text.at("live").at("showWhen").at("state"), "customTraining");
    nlohmann::json withoutLive = document;
    withoutLive.erase("testValues");
    // The reference matters: with a copy the erase would not reach the document and both readings
    // would be the same.
    for (auto& item : withoutLive.at("items"))
        item.erase("live");
    const LayoutReading plain = readLayoutText(withoutLive.dump());
    const LayoutReading full = readLayoutText(document.dump());
    ASSERT_TRUE(plain.layout && full.layout);
    for (std::size_t i = 0; i < 3; ++i) {
        // Stripping a clone of the full reading must give the same item as reading the document
        // without the live parts, which shows that the live record influences no other field.
        auto stripped = cloneItem(*full.layout->items[i]);
        stripped->live.set(LiveSettings{});
        EXPECT_TRUE(sameFields(*stripped, *plain.layout->items[i])) << "item " << i;
    }
}

TEST(LiveLayout, ALiveRecordThisReaderCannotTakeIsKeptAsItCame) {
    // Two parts are unreadable here: a rule with the comparison "~", and test values given as an
    // array instead of a record.
    const std::string text =
        R"({"version":1,"canvas":{"width":1920,"height":1080},"items":[)"
        R"({"kind":"Box","live":{"colorRules":[{"variable":"v","compare":"~","number":1,"color":[1,0,0],"opacity":9}]}}],)"
        R"("testValues":[1,2]})";
    const LayoutReading read = readLayoutText(text);
    ASSERT_TRUE(read.layout) << read.refusal;
    // One bad rule costs the item its whole live record; the layout itself and the box are still
    // read.
    EXPECT_TRUE(read.layout->items[0]->live.empty());
    ASSERT_EQ(read.notes.size(), 2u);
    EXPECT_NE(read.notes[0].find("\"~\" is not a comparison"), std::string::npos) << read.notes[0];
    // The compact form is needed, because the searches below expect no spaces after the colons and
    // commas.
    const std::string written = writeLayoutText(*read.layout, false);
    EXPECT_NE(written.find(R"("compare":"~")"), std::string::npos) << written;
    EXPECT_NE(written.find(R"("testValues":[1,2])"), std::string::npos) << written;
}

TEST(LiveLayout, OutOfRangeNumbersAreClampedAndAFieldOfTheWrongTypeRefusesTheLayout) {
    // Each number leaves its range on one side: colour 2 becomes 1, colour -1 becomes 0 and
    // opacity 900 becomes 255.
    const LayoutReading clamped =
        readLayoutText(R"({"version":1,"items":[{"kind":"Box","live":{"colorRules":[)"
                       R"({"variable":"v","compare":"<","number":1,"color":[2,-1,0.5],"opacity":900}]}}]})");
    ASSERT_TRUE(clamped.layout) << clamped.refusal;
    const ColorRule& rule = clamped.layout->items[0]->live.settings()->colorRules.at(0);
    EXPECT_EQ(rule.color[0], 1.0f);
    EXPECT_EQ(rule.color[1], 0.0f);
    EXPECT_EQ(rule.opacity, 255);
    // A "live" that is no record at all refuses the whole layout, unlike the unknown comparison
    // above, which is only noted and kept. The message counts items from 0.
    const LayoutReading refused = readLayoutText(R"({"version":1,"items":[{"kind":"Box","live":true}]})");
    EXPECT_FALSE(refused.layout);
    EXPECT_EQ(refused.refusal, "item 0 \"live\" is not a record");
}

} // namespace
