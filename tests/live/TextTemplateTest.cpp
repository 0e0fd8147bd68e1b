/*
 * Checks how template text is parsed, how each placeholder is formatted and how the pieces are
 * joined into the text shown. Most cases are tables of a template and its expected text that go
 * through render(), which looks the variables up in a fixed map instead of a running console.
 * Templates that must fail are parsed directly, since render() expects a template that parses. The
 * reading of numbers, which decides whether a value gets a numeric format or stays text, has its
 * own test at the end.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Drawlet/live/TextTemplate.h"

namespace {
// The variables a template reads in these cases, as a console would hold them.
const std::map<std::string, std::string> console = {
    {"game_speed", "87.46"},   {"game_boost", "7"},    {"drawlet_carposx", "-12.26"},
    {"game_score", "1234567"}, {"game_clock", "65.5"}, {"small", "999"},
    {"label", "fast"},         {"kilo", "1250"},       {"mega", "3400000"},
    {"negative", "-4321"},     {"zero", "0"},          {"blank", ""}};

// Parses first, then makes one piece of text for each placeholder, and joins them last. The check
// inside is an EXPECT because gtest's ASSERT macros only work in functions that return void.
std::string render(const std::string& text) {
    const TextTemplate parsed = TextTemplate::parse(text);
    EXPECT_FALSE(parsed.malformed()) << text << ": " << parsed.error;
    // The values point into this map, so it has to outlive the loop body. A std::map does not move
    // its entries when it grows, so pointers taken earlier stay valid.
    std::map<std::string, double> numbers;
    std::string out;
    std::vector<std::string> pieces;
    for (const TemplatePlaceholder& placeholder : parsed.placeholders) {
        PlaceholderValue value;
        const auto found = console.find(placeholder.variable);
        if (found != console.end()) {
            // A value has three states: not found, found with text only, and found with a number
            // as well. An empty variable is found without a number, which is why it shows nothing
            // instead of N/A.
            value.found = true;
            value.text = found->second;
            if (const std::optional<double> number = readNumber(found->second)) {
                numbers[placeholder.variable] = *number;
                value.number = &numbers[placeholder.variable];
            }
        }
        // A piece is added even for a missing variable, so that the index renderTemplate asks for
        // matches the placeholder's position.
        pieces.emplace_back();
        appendPlaceholder(pieces.back(), placeholder.format, value);
    }
    // The return type is spelled out because the lambda would otherwise return a copy. The pieces
    // are all made by now, so the references cannot be invalidated by the vector growing.
    renderTemplate(parsed, out, [&](int index) -> const std::string& { return pieces[std::size_t(index)]; });
    return out;
}

struct TemplateCase {
    const char* text;
    const char* shows;
};

TEST(TextTemplate, FormatsEachPlaceholderWithItsSpec) {
    // Width counts the whole number: 87.5 has four characters, so ^9 leaves five spaces, two
    // before it and three after. With 08.2f the five characters of 87.46 are filled up with three
    // zeros.
    const TemplateCase cases[] = {
        {"Speed {game_speed:.0f} km/h", "Speed 87 km/h"},
        {"{game_boost:3.0f}%", "  7%"},
        {"{drawlet_carposx:+.1f}", "-12.3"},
        {"{game_speed:+.1f}", "+87.5"},
        {"{game_score:,}", "1,234,567"},
        {"{game_score:,.2f}", "1,234,567.00"},
        {"{game_speed:>8.1f}|", "    87.5|"},
        {"{game_speed:<8.1f}|", "87.5    |"},
        {"{game_speed:^9.1f}|", "  87.5   |"},
        {"{game_speed:*>8.1f}", "****87.5"},
        {"{game_speed:08.2f}", "00087.46"},
        {"{game_speed:d}", "87"}, // an integer type rounds first
        {"{game_speed:.1e}", "8.7e+01"},
        {"{game_clock}", "65.5"}, // no format: the variable's text as it is
        {"{game_speed}", "87.46"},
        {"plain text", "plain text"},
        {"", ""},
    };
    for (const TemplateCase& c : cases)
        EXPECT_EQ(render(c.text), c.shows) << c.text;
}

TEST(TextTemplate, KAbbreviatesThousandsAndMillions) {
    // Without a precision, a shortened number gets one decimal: 1250 / 1000 = 1.25, a tie that
    // rounds to the even 1.2. Below a thousand there is neither suffix nor decimal unless a
    // precision asks for it. The width leaves the suffix out: >6K pads 3.4 to six characters and
    // then adds the M. The sign does not count towards the size, so -4321 is shortened too.
    const TemplateCase cases[] = {
        {"{kilo:K}", "1.2K"},          {"{mega:K}", "3.4M"},      {"{game_score:K}", "1.2M"},
        {"{small:K}", "999"},          {"{negative:K}", "-4.3K"}, {"{kilo:.2K}", "1.25K"},
        {"{small:.1K}", "999.0"},      {"{zero:K}", "0"},         {"{mega:>6K}|", "   3.4M|"},
        {"{game_speed:.1fK}", "87.5"},
    };
    for (const TemplateCase& c : cases)
        EXPECT_EQ(render(c.text), c.shows) << c.text;
}

TEST(TextTemplate, SeveralVariablesMissingOnesAndTextValues) {
    const TemplateCase cases[] = {
        {"{game_speed:.0f} / {game_boost} / {game_clock:.0f}s", "87 / 7 / 66s"},
        {"{game_boost}{game_boost}", "77"},
        {"Boost {nowhere:.0f}%", "Boost N/A%"}, // a missing variable
        {"{nowhere} and {game_boost}", "N/A and 7"},
        {"Mode {label:.1f}", "Mode fast"}, // not a number under a numeric format
        {"Mode {label:K}", "Mode fast"},
        {"Mode {label:>6}|", "Mode   fast|"}, // a format on a text takes as well
        {"[{blank:.1f}]", "[]"},
    };
    for (const TemplateCase& c : cases)
        EXPECT_EQ(render(c.text), c.shows) << c.text;
}

TEST(TextTemplate, DoubledBracesAreLiteral) {
    // Braces are read from the left, so in three opening ones the first two make a literal brace
    // and the third opens a placeholder.
    const TemplateCase cases[] = {
        {"{{game_speed}}", "{game_speed}"},
        {"{{{game_boost}}}", "{7}"},
        {"}}{{", "}{"},
        {"a {{ b", "a { b"},
    };
    for (const TemplateCase& c : cases)
        EXPECT_EQ(render(c.text), c.shows) << c.text;
}

TEST(TextTemplate, MalformedTemplatesNameTheirFault) {
    struct Case {
        const char* text;
        const char* fault; // a part of the reason
    };
    // Positions count from 1: the brace after the six characters of "Speed " is character 7. The
    // first colon ends the name, so a second one belongs to the format and makes it invalid.
    const Case cases[] = {
        {"Speed {game_speed", "\"{\" is not closed at character 7"},
        {"Speed } km/h", "\"}\" without its \"{\" at character 7"},
        {"{}", "no variable name"},
        {"{:.1f}", "no variable name"},
        {"{game speed}", "\"game speed\" is not a variable name"},
        {"{game_speed:.2q}", "game_speed: format \".2q\" is not valid"},
        {"{game_speed:.1f:x}", "game_speed: format"},
        {"{a{b}", "not a variable name"},
    };
    for (const Case& c : cases) {
        const TextTemplate parsed = TextTemplate::parse(c.text);
        ASSERT_TRUE(parsed.malformed()) << c.text;
        EXPECT_NE(parsed.error.find(c.fault), std::string::npos) << c.text << ": " << parsed.error;
        EXPECT_TRUE(parsed.placeholders.empty()) << c.text;
    }
}

TEST(TextTemplate, ReadsNumbersWholeOrNotAtAll) {
    // An empty optional never equals a number, so these checks also prove that something was read.
    EXPECT_EQ(readNumber("87.5"), 87.5);
    EXPECT_EQ(readNumber("-3"), -3.0);
    EXPECT_EQ(readNumber("+2"), 2.0);
    EXPECT_EQ(readNumber("1e3"), 1000.0);
    // Spaces on either side and trailing units are refused, so such values count as text and are
    // shown unchanged instead of being cut to their leading number.
    for (const char* text : {"", "fast", "87.5 km", " 87", "87 ", "--1"})
        EXPECT_FALSE(readNumber(text).has_value()) << text;
}
} // namespace
