/*
 * Checks the layout text format from both sides: items are written with writeLayoutText and read
 * back with readLayoutText, and handmade texts are read to see what is accepted, corrected or
 * refused. A reading carries either a layout, perhaps with notes, or a refusal text, and the tests
 * look at all three. Items are mostly compared through their record text, so one string comparison
 * covers every written field. The name rules of the layout store are checked here as well.
 */
#include <charconv>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

#include "Drawlet/FixedText.h"
#include "Drawlet/canvas/ItemFields.h"
#include "Drawlet/layouts/LayoutFormat.h"
#include "Drawlet/layouts/LayoutStore.h"

namespace {
// Makes an item through the factory by its kind name, then lets edit change it. The cast gives
// null if the factory returns another type, so Kind::kindName has to name Kind itself.
template <class Kind> std::shared_ptr<CanvasItem> made(std::function<void(Kind&)> edit) {
    auto item = std::dynamic_pointer_cast<Kind>(makeDefaultItem(Kind::kindName));
    edit(*item);
    return item;
}

// One item of every kind, each field away from its default and numbers at the editor's limits.
std::vector<std::shared_ptr<CanvasItem>> everyKindEdited() {
    // The order counts: the round-trip test takes the texture item at index 6, and the
    // record-per-line test matches lines to items by position.
    return {
        made<CanvasDrawString>([](auto& i) {
            i.position = {-600, 1080};
            i.xScale = 100.0f;
            i.yScale = 0.0f;
            i.dropShadow = i.wrapText = i.loadCvar = true;
            i.color[0] = 0.0f, i.color[1] = 1.0f, i.color[2] = 0.5f;
            i.opacity = 0;
            writeFixedText(i.text, "drawlet_carposx");
        }),
        made<CanvasDrawBox>([](auto& i) {
            i.position = {1920, -600};
            i.size = {0, 1080};
            i.opacity = 255;
            i.hidden = true;
            writeFixedText(i.name, "Büro \"box\"");
        }),
        made<CanvasDrawFillBox>([](auto& i) {
            // The name of this item is set to an empty text, which must come back empty and not as
            // the kind's default name.
            i.size = {7, 9};
            i.color[1] = 0.0f;
            writeFixedText(i.name, "");
        }),
        made<CanvasDrawLine>([](auto& i) {
            i.width = 400.0f;
            i.locked = true;
            i.start = {1, 2};
            i.end = {1920, 1080};
            writeFixedText(i.name, "line");
        }),
        made<CanvasDrawRect>([](auto& i) {
            i.start = {3, 4};
            i.end = {5, 6};
            i.opacity = 1;
        }),
        made<CanvasDrawFillTriangle>([](auto& i) {
            i.p1 = {0, 0};
            i.p2 = {1920, 1080};
            i.p3 = {-5, 7};
        }),
        made<CanvasDrawTexture>([](auto& i) {
            i.position = {-1920, -1080};
            i.scale = 10.0f;
            i.dimensionsUnknown = true;
            i.dimensions = {640.0f, 480.0f};
            writeFixedText(i.texturePath, "C:/Users\\Öffentlich/my pictures\\ünï cödé.png");
        }),
        made<CanvasDrawTile>([](auto& i) {
            i.xl = 1920.0f;
            i.yl = 0.5f;
            i.u = 10000.0f;
            i.v = 1.25f;
            i.ul = 0.0f;
            i.vl = 3.0f;
            i.color[0] = 0.0039f;
            writeFixedText(i.texturePath, "D:\\a b\\c.jpeg");
        }),
        made<CanvasDrawRotatedTile>([](auto& i) {
            i.rotation = {-600, 100000, 600};
            i.anchorX = 1.0f;
            i.anchorY = 0.25f;
            i.markerSize = 20;
            i.markerColor[2] = 0.0f;
            i.markerOpacity = 0;
            i.drawMarker = false;
            writeFixedText(i.texturePath, "relative/tile.png");
        }),
    };
}

// Gives one string per item, its type name and its record, so that two lists can be compared in
// order and a mismatch shows the differing record.
std::vector<std::string> records(const std::vector<std::shared_ptr<CanvasItem>>& items) {
    std::vector<std::string> result;
    for (const auto& item : items)
        result.push_back(item->typeName + " " + itemRecordText(*item));
    return result;
}

// Wraps a single record in the smallest text that reads as a layout. There is no canvas entry, so
// the reader has to do without one.
LayoutReading readOneItem(const std::string& itemJson) {
    return readLayoutText(R"({"version":1,"items":[)" + itemJson + "]}");
}
} // namespace

TEST(LayoutFormat, EveryEditableFieldOfEveryKindSurvivesBothForms) {
    const Layout layout{everyKindEdited(), {2560, 1440}, {}};
    for (bool pretty : {true, false}) {
        const LayoutReading reading = readLayoutText(writeLayoutText(layout, pretty));
        ASSERT_TRUE(reading.layout) << reading.refusal;
        EXPECT_TRUE(reading.notes.empty());
        EXPECT_EQ(records(reading.layout->items), records(layout.items)) << pretty;
        EXPECT_EQ(reading.layout->canvasSize, (Vector2{2560, 1440}));
        // An item's layer after reading is its place in the list, here 0 for the string up to 8
        // for the rotated tile.
        for (std::size_t i = 0; i < reading.layout->items.size(); ++i)
            EXPECT_EQ(reading.layout->items[i]->layer, static_cast<std::int32_t>(i));
    }
    const auto texture = std::dynamic_pointer_cast<CanvasDrawTexture>(
        readLayoutText(writeLayoutText(layout, true)).layout->items[6]);
    EXPECT_STREQ(texture->texturePath, "C:/Users\\Öffentlich/my pictures\\ünï cödé.png");
    EXPECT_FALSE(texture->loaded); // a path, never pixels: the image is loaded again
}

TEST(LayoutFormat, ForgivesWhatIsSafeToForgive) {
    // Unknown fields are ignored and missing ones keep the kind's defaults.
    auto box = readOneItem(R"({"kind":"Box","position":[5,6],"sparkle":true})");
    ASSERT_TRUE(box.layout);
    const auto& read = dynamic_cast<CanvasDrawBox&>(*box.layout->items[0]);
    EXPECT_EQ(read.position, (Vector2{5, 6}));
    EXPECT_EQ(read.size, (Vector2{40, 40}));
    EXPECT_STREQ(read.name, "Box");

    // Numbers beyond what the editor reaches are brought back to its limits.
    auto string = readOneItem(R"({"kind":"String","xScale":1e300,"opacity":-7,"color":[2,-1,0.5]})");
    ASSERT_TRUE(string.layout);
    const auto& text = dynamic_cast<CanvasDrawString&>(*string.layout->items[0]);
    // 1e300 is a valid double but too large for a float, and still ends at the upper limit. In the
    // same way opacity -7 becomes 0 and the colour parts 2 and -1 become 1 and 0.
    EXPECT_EQ(text.xScale, 100.0f);
    EXPECT_EQ(text.opacity, 0);
    EXPECT_EQ(text.color[0], 1.0f);
    EXPECT_EQ(text.color[1], 0.0f);

    // Texts are cut to their buffers, never inside a letter, with a note.
    auto tile = readOneItem(R"({"kind":"Tile","name":")" + std::string(98, 'a') + "é\"}");
    // The name is 100 bytes long, 98 letters and a two-byte é. A cut after byte 99 would leave
    // half of the é, so the cut goes back to 98.
    ASSERT_TRUE(tile.layout);
    EXPECT_EQ(std::string(dynamic_cast<CanvasDrawTile&>(*tile.layout->items[0]).name), std::string(98, 'a'));
    EXPECT_EQ(tile.notes, std::vector<std::string>{"item 0 \"name\" is longer than its field: cut to 98 of "
                                                   "100 bytes, the whole text kept in the file"});

    // An unknown kind is kept aside as it came, with a note, and the rest is read.
    auto mixed = readLayoutText(R"({"version":1,"items":[{"kind":"Spiral"},{"kind":"Line"}]})");
    ASSERT_TRUE(mixed.layout);
    ASSERT_EQ(mixed.layout->items.size(), 1u);
    EXPECT_EQ(mixed.layout->items[0]->typeName, "Line");
    // Layers count the items that were read, so the line gets 0 although it is the second record.
    // The note counts records, so the spiral is item 0 there.
    EXPECT_EQ(mixed.layout->items[0]->layer, 0);
    EXPECT_EQ(mixed.notes, std::vector<std::string>{"kept item 0 as it is: unknown kind \"Spiral\""});
}

TEST(LayoutFormat, RefusesWhatCannotBeReadSafely) {
    // A real file to cut short below, at a quarter, at half and three bytes before its end.
    const std::string good = writeLayoutText(Layout{everyKindEdited(), {1920, 1080}, {}}, true);
    struct Case {
        std::string text, reasonPart;
    };
    // Each reason is matched by a part of its text. Note the last case: 1e999 does not fit a
    // double and makes the whole text unreadable, while 1e300, which does fit, is merely brought
    // to the limit.
    const Case cases[] = {
        {"", "empty"},
        {"   \n", "empty"},
        {"hello", "not readable as a layout"},
        {R"({"hello":1})", "not a layout (no version)"},
        {R"([1,2])", "not a layout (no version)"},
        {R"({"version":1})", "no item list"},
        {R"({"version":1,"items":{}})", "no item list"},
        {R"({"version":2,"items":[]})", "newer version (format 2"},
        {R"({"version":"1","items":[]})", "no version"},
        {good.substr(0, good.size() / 4), "not readable"},
        {good.substr(0, good.size() / 2), "not readable"},
        {good.substr(0, good.size() - 3), "not readable"},
        {R"({"version":1,"items":[{"kind":"Box","position":"left"}]})", "item 0 \"position\" is not a list"},
        {R"({"version":1,"items":[{"kind":"Box","opacity":"full"}]})", "item 0 \"opacity\" is not a number"},
        {R"({"version":1,"items":[{"kind":"String","loadCvar":1}]})", "\"loadCvar\" is not true or false"},
        {R"({"version":1,"items":[{"kind":"Box","name":7}]})", "\"name\" is not a text"},
        {R"({"version":1,"items":[7]})", "item 0 is not a record"},
        {R"({"version":1,"items":[{"name":"x"}]})", "item 0 has no kind"},
        {R"({"version":1,"items":[{"kind":"Box","position":[1e999,0]}]})", "not readable"},
    };
    for (const Case& c : cases) {
        const LayoutReading reading = readLayoutText(c.text);
        EXPECT_FALSE(reading.layout) << c.text;
        EXPECT_NE(reading.refusal.find(c.reasonPart), std::string::npos)
            << c.text << " -> " << reading.refusal;
        EXPECT_TRUE(reading.notes.empty());
    }
}

TEST(LayoutNames, AcceptOnlyNamesEverySystemCanStore) {
    // Windows reserves device names such as CON as a whole, so "con2" and "CONSOLE", which just
    // begin like one, are allowed.
    for (const char* good : {"HUD", "My layout 2", "ünïcode", "con2", "CONSOLE", "a.b"})
        EXPECT_EQ(checkLayoutName(good), "") << good;
    // A reserved name stays reserved with an ending, as in "LPT9.txt", and in any letter case, as
    // in "nul" and "Com1". Separators, double dots, a leading space and a trailing dot are refused
    // too.
    for (const char* bad : {"", "a/b", "a\\b", "..", "x..y", "CON", "nul", "Com1", "LPT9.txt", "aux.json",
                            "a:b", " lead", "trail.", "tab\there"})
        EXPECT_NE(checkLayoutName(bad), "") << bad;
    // Both sides of the length limit: 64 letters pass and 65 do not.
    EXPECT_EQ(checkLayoutName(std::string(64, 'x')), "");
    EXPECT_NE(checkLayoutName(std::string(65, 'x')), "");
}

TEST(LayoutFormat, TextsWithQuotesBackslashesControlsAndOtherLettersSurviveBothForms) {
    // The last text holds brackets, a comma and comment marks, which must stay plain content
    // inside a string. The space after \x01 is needed: a hex escape in C++ takes in every hex
    // digit that follows, so the "be" of "bell" would become part of it.
    const char* texts[] = {"say \"hi\"", "C:\\dir\\", "two\nlines\tand\x01 bell\x7f", "Größe 東京 😀",
                           "/* } ] , */"};
    for (const char* text : texts) {
        // The same text goes through two fields, a string's text and a box's name, since both have
        // to escape it.
        auto string = made<CanvasDrawString>([&](auto& i) { writeFixedText(i.text, text); });
        auto box = made<CanvasDrawBox>([&](auto& i) { writeFixedText(i.name, text); });
        const Layout layout{{string, box}, {0, 0}, {}};
        for (bool pretty : {true, false}) {
            const LayoutReading reading = readLayoutText(writeLayoutText(layout, pretty));
            ASSERT_TRUE(reading.layout) << text << " -> " << reading.refusal;
            EXPECT_STREQ(dynamic_cast<CanvasDrawString&>(*reading.layout->items[0]).text, text);
            EXPECT_STREQ(dynamic_cast<CanvasDrawBox&>(*reading.layout->items[1]).name, text);
        }
    }
}

TEST(LayoutFormat, NeverWritesAFileThatCannotBeRead) {
    // A byte that is no UTF-8 letter, and numbers JSON has no words for.
    auto box = made<CanvasDrawBox>([](auto& i) { writeFixedText(i.name, "bad \xff byte"); });
    auto string = made<CanvasDrawString>([](auto& i) {
        i.xScale = std::numeric_limits<float>::infinity();
        i.yScale = std::numeric_limits<float>::quiet_NaN();
        i.color[0] = -std::numeric_limits<float>::infinity();
    });
    const LayoutReading reading = readLayoutText(writeLayoutText(Layout{{box, string}, {0, 0}, {}}, true));
    ASSERT_TRUE(reading.layout) << reading.refusal;
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character, which takes the place of
    // the one bad byte while the text around it stays.
    EXPECT_STREQ(dynamic_cast<CanvasDrawBox&>(*reading.layout->items[0]).name, "bad \xEF\xBF\xBD byte");
    const auto& read = dynamic_cast<CanvasDrawString&>(*reading.layout->items[1]);
    // Positive infinity comes back as the upper limit, negative infinity as the lower one, and a
    // value that is not a number as 0.
    EXPECT_EQ(read.xScale, 100.0f);
    EXPECT_EQ(read.yScale, 0.0f);
    EXPECT_EQ(read.color[0], 0.0f);
}

TEST(LayoutFormat, APrettyFileHasOneRecordPerLine) {
    const auto items = everyKindEdited();
    const std::string text = writeLayoutText(Layout{items, {1920, 1080}, {}}, true);
    std::size_t recordLines = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        // Every record has a kind, so this key marks the record lines and passes over the lines
        // around them.
        if (line.find("\"kind\"") != std::string::npos) {
            ++recordLines;
            // Each record line is a whole record: cut the separating comma and read it alone.
            const std::string record = line.substr(0, line.find_last_of('}') + 1);
            const LayoutReading alone = readOneItem(record);
            ASSERT_TRUE(alone.layout) << line << " -> " << alone.refusal;
            // The counter was raised above, so the first record line is compared with items[0].
            EXPECT_EQ(records(alone.layout->items), records({items[recordLines - 1]}));
        }
        // Without a final newline, find gives npos, and npos + 1 wraps to 0, which would start the
        // loop over without end.
        start = end == std::string::npos ? text.size() : end + 1;
    }
    // Guards against a pass in which no line, or not every item, was compared.
    EXPECT_EQ(recordLines, items.size());
}

TEST(LayoutFormat, ReadsFilesWrittenByHandOrByEarlierVersions) {
    // As the first version of the writer laid files out: indented, floats widened to doubles.
    const std::string earlier = R"({
  "version": 1,
  "canvas": {
    "width": 1920,
    "height": 1080
  },
  "items": [
    {
      "kind": "String",
      "position": [
        12,
        -4
      ],
      "xScale": 1.100000023841858,
      "color": [
        0.800000011920929,
        1.0,
        0.0
      ],
      "text": "Speed"
    }
  ]
})";
    const LayoutReading old = readLayoutText(earlier);
    ASSERT_TRUE(old.layout) << old.refusal;
    EXPECT_EQ(old.layout->canvasSize, (Vector2{1920, 1080}));
    const auto& text = dynamic_cast<CanvasDrawString&>(*old.layout->items[0]);
    EXPECT_EQ(text.position, (Vector2{12, -4}));
    // 1.100000023841858 is 1.1f written out as a double, so narrowing it gives exactly 1.1f again
    // and an exact comparison is right.
    EXPECT_EQ(text.xScale, 1.1f);
    EXPECT_EQ(text.color[0], 0.8f);
    EXPECT_STREQ(text.text, "Speed");

    // Keys in any order, the kind last, a repeated key counting with its last value.
    struct Case {
        std::string text;
        Vector2 position;
    };
    // The last value counts even when an earlier one was bad: "left" is forgiven because [7,8]
    // follows. A repeated item list replaces the first as a whole, so the line in it is gone and a
    // single box remains.
    const Case cases[] = {
        {R"({"items":[{"position":[3,4],"kind":"Box"}],"version":1})", {3, 4}},
        {R"({"version":1,"items":[{"kind":"Box","position":[1,1],"position":[5,6]}]})", {5, 6}},
        {R"({"version":1,"items":[{"kind":"Box","position":"left","position":[7,8]}]})", {7, 8}},
        {R"({"version":1,"items":[{"kind":"Line"}],"items":[{"kind":"Box","position":[9,9]}]})", {9, 9}},
        {R"({"version":1,"items":[{"kind":"Box","extra":{"a":[1,{"b":2}]},"position":[2,3]}]})", {2, 3}},
    };
    for (const Case& c : cases) {
        const LayoutReading reading = readLayoutText(c.text);
        ASSERT_TRUE(reading.layout) << c.text << " -> " << reading.refusal;
        ASSERT_EQ(reading.layout->items.size(), 1u) << c.text;
        EXPECT_EQ(dynamic_cast<CanvasDrawBox&>(*reading.layout->items[0]).position, c.position) << c.text;
    }
}

// The reported reason must not depend on where in the text a fault stands. The order is a break in
// the text, then the version, the canvas, and the items, so a reader that goes through the text
// once has to hold back a fault in a record until the end.
TEST(LayoutFormat, NamesTheRefusalTheWholeTextEarnsFirst) {
    struct Case {
        std::string text, reasonPart;
    };
    // In the case with "name":1 before "position":2 both fields are wrong, and position is named
    // because it comes first among the kind's fields, not in the text.
    const Case cases[] = {
        // A bad record before the version: the version decides.
        {R"({"items":[{"kind":"Box","size":true}],"version":4})", "newer version (format 4"},
        {R"({"items":[{"kind":"Box","size":true}]})", "no version"},
        {R"({"items":[{"kind":"Box","size":[1,2]}],"version":true})", "no version"},
        // A bad record before a break in the text: the break decides.
        {R"({"version":1,"items":[{"kind":"Box","size":true},{"kind":)", "not readable"},
        // The canvas before the items, and within a record the kind's first field.
        {R"({"version":1,"items":[{"kind":"Box","size":true}],"canvas":{"width":"wide"}})",
         "canvas \"width\" is not a number"},
        {R"({"version":1,"items":[{"kind":"Box","name":1,"position":2}]})",
         "item 0 \"position\" is not a list"},
        {R"({"version":1,"items":[{"kind":"Line"},{"kind":"Box","position":[1,2],"position":[1]}]})",
         "item 1 \"position\" is not a list of 2 numbers"},
        {R"({"version":1,"items":[{"kind":"Box","size":[1,[2]]}]})", "item 0 \"size\" is not a number"},
        {R"({"version":1,"canvas":[1],"items":[]})", "\"canvas\" is not a record"},
    };
    for (const Case& c : cases) {
        const LayoutReading reading = readLayoutText(c.text);
        EXPECT_FALSE(reading.layout) << c.text;
        EXPECT_NE(reading.refusal.find(c.reasonPart), std::string::npos)
            << c.text << " -> " << reading.refusal;
    }
}

TEST(LayoutFormat, WritesEveryFloatInItsShortestForm) {
    // Whole numbers below 10000 take a quicker way to the text than other numbers; at and past
    // its edges (negative zero, 10000, the scientific forms) the text must stay the shortest.
    for (float value : {0.0f, -0.0f, 1.0f, -1.0f, 200.0f, 9999.0f, -9999.0f, 10000.0f, 100000.0f, 120000.0f,
                        16384.0f, 0.5f, 0.1f, -2.75f, 1e-7f, 9999.5f, 1e7f, 3.4e38f}) {
        CanvasDrawLine line;
        line.width = value;
        // to_chars writes no terminating zero, so the string is built from the start of the buffer
        // to the returned end pointer. Without a format it picks the shorter of the plain and
        // scientific forms, and the plain one when they are equal: 10000 stays "10000", 100000
        // becomes "1e+05", and 120000 stays "120000" because "1.2e+05" is longer.
        char shortest[32];
        const std::string expected(shortest, std::to_chars(shortest, shortest + sizeof shortest, value).ptr);
        // The comma after the number makes the match exact, since "1" would otherwise also be
        // found in "10000". It also means that width must not be the last field of the record.
        EXPECT_NE(itemRecordText(line).find("\"width\":" + expected + ","), std::string::npos)
            << expected << " in " << itemRecordText(line);
    }
}
