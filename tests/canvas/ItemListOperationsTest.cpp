/*
 * Checks adding, copying, removing and reordering the items of plugin->canvasItems through the
 * plugin's own methods. After an operation a test looks at up to three results together: the order
 * and layer numbers of the list, selectedIndex, and the log lines written. Items are held by
 * shared_ptr, so comparing lists of pointers tells whether the very same objects are still there.
 * The log keeps growing during a test, so its size is taken before a step and compared, or used to
 * cut out the new lines. Adding and copying are driven by tables with a row for each of nine
 * kinds.
 */
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "Drawlet/FixedText.h"
#include "PluginFixture.h"
#include "pluginsdk/ImageWrapper.h"

namespace {
class ItemList : public PluginFixture {
  protected:
    // The log lines written since the fixture's onLoad.
    const std::vector<std::string>& log() const { return runtime.logLines(); }

    // Reads the number stored in each item, not its position, so a list reordered without
    // renumbering gives something other than 0, 1, 2.
    std::vector<std::int32_t> layers() const {
        std::vector<std::int32_t> result;
        for (const auto& item : plugin->canvasItems)
            result.push_back(item->layer);
        return result;
    }
};

// One row of the add test: the name given to addItem, the class it must make and the exact log
// lines in order.
struct AddCase {
    const char* kindName;
    // A reference because type_info can't be copied; the object typeid refers to lives until the
    // program ends.
    const std::type_info& kind;
    std::vector<std::string> log;
};

TEST_F(ItemList, AddAppendsTheNamedKindLogsAndSelectsIt) {
    // The String row expects a second line, which matches the size of the list after adding: 1
    // here, and 3 after a box, a line and a string in the next test.
    const AddCase cases[] = {
        {"String", typeid(CanvasDrawString), {"Added a string (Layer : 0)", "1"}},
        {"Box", typeid(CanvasDrawBox), {"Added a box (Layer : 0)"}},
        {"Fill Box", typeid(CanvasDrawFillBox), {"Added a fill box (Layer : 0)"}},
        {"Line", typeid(CanvasDrawLine), {"Added a line (Layer : 0)"}},
        {"Rect", typeid(CanvasDrawRect), {"Added a rect (Layer : 0)"}},
        {"Fill triangle", typeid(CanvasDrawFillTriangle), {"Added a fill triangle (Layer : 0)"}},
        {"Texture", typeid(CanvasDrawTexture), {"Added a texture (Layer : 0)"}},
        {"Tile", typeid(CanvasDrawTile), {"Added a tile (Layer : 0)"}},
        {"Rotated Tile", typeid(CanvasDrawRotatedTile), {"Added a rotatedTile (Layer : 0)"}},
    };
    for (const auto& added : cases) {
        SCOPED_TRACE(added.kindName);
        plugin->canvasItems.clear();
        // 7 can't be right for a list of one, so finding 0 afterwards shows that addItem set the
        // selection itself.
        plugin->selectedIndex = 7;
        const std::size_t logBefore = log().size();
        plugin->addItem(added.kindName);
        ASSERT_EQ(plugin->canvasItems.size(), 1u);
        const CanvasItem& item = *plugin->canvasItems[0];
        // typeid looks at the object's dynamic class and wants it exact: a class derived from the
        // expected one would fail here, where a dynamic_cast would let it through.
        EXPECT_EQ(typeid(item), added.kind);
        EXPECT_EQ(item.typeName, added.kindName);
        EXPECT_EQ(item.layer, 0);
        EXPECT_EQ(plugin->selectedIndex, 0);
        EXPECT_EQ(std::vector<std::string>(log().begin() + logBefore, log().end()), added.log);
    }
}

// A new item's layer is its place in the whole list, whatever the kinds before it. The string is
// the third item, so it gets layer 2, and its second log line is 3 although it is the one string
// there.
TEST_F(ItemList, AddNumbersAfterTheLastItemAndCountsTexts) {
    plugin->addItem("Box");
    plugin->addItem("Line");
    plugin->addItem("String");
    EXPECT_EQ(layers(), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(plugin->selectedIndex, 2);
    EXPECT_EQ(std::vector<std::string>(log().end() - 2, log().end()),
              (std::vector<std::string>{"Added a string (Layer : 2)", "3"}));
}

// Names match to the letter: the known kind is "Fill triangle", so a capital T finds nothing. The
// selection still goes to the last index, which for an empty list is 0 - 1 = -1.
TEST_F(ItemList, AnUnknownKindAddsNothingButStillSelectsTheLastItem) {
    const std::size_t logBefore = log().size();
    plugin->addItem("Fill Triangle");
    EXPECT_TRUE(plugin->canvasItems.empty());
    EXPECT_EQ(plugin->selectedIndex, -1);

    plugin->addItem("Box");
    plugin->addItem("Box");
    // Moved off the last item, so that an unknown name has to bring it back to 1.
    plugin->selectedIndex = 0;
    // Near misses of real names: a missing space, a small first letter, a trailing space, and no
    // name at all.
    for (const char* name : {"FillBox", "box", "String ", ""}) {
        plugin->addItem(name);
        EXPECT_EQ(plugin->canvasItems.size(), 2u) << name;
        EXPECT_EQ(plugin->selectedIndex, 1) << name;
    }
    EXPECT_EQ(log().size(), logBefore + 2) << "only the two boxes logged";
}

// Sets every field of the source to a value other than its default.
struct CopyCase {
    // Serves both as the name given to addItem and as the typeName expected of the copy.
    const char* name;
    // Runs on the source after it is added and before it is copied, so the copy sees the edited
    // values.
    std::function<void(CanvasItem&)> edit;
    // Tells the copied fields, which equal the source's edited values, from those that must be
    // back at their defaults.
    std::function<void(const CanvasItem& source, const CanvasItem& copy)> check;
    // The lines of copyItem alone: first those of adding the new item at layer 1, then "Copied :
    // 0" with the layer of the source.
    std::vector<std::string> log;
};

// The cast is to a reference, so an item of another class throws std::bad_cast and fails the test;
// there is no null to check for.
template <class Kind> Kind& as(CanvasItem& item) {
    return dynamic_cast<Kind&>(item);
}
template <class Kind> const Kind& as(const CanvasItem& item) {
    return dynamic_cast<const Kind&>(item);
}

// Compares element by element because == on two arrays would compare their addresses. The
// parameters are references to arrays of exactly three, so another length does not compile.
void expectColor(const float (&actual)[3], const float (&expected)[3]) {
    EXPECT_EQ(actual[0], expected[0]);
    EXPECT_EQ(actual[1], expected[1]);
    EXPECT_EQ(actual[2], expected[2]);
}

// Three different values, so that swapped channels show; all are exact in binary, so comparing
// them with == is sound.
void setColor(float (&color)[3]) {
    color[0] = 0.25f;
    color[1] = 0.5f;
    color[2] = 0.75f;
}

// Pins down which fields a copy takes over. Positions, sizes, colours, opacities, the image and
// its loaded flag come along; the name, the texture path, a texture's dimensions and a string's
// displayText do not. A field added to a kind needs a line in both edit and check here.
TEST_F(ItemList, CopyAppendsTheKindWithItsTableFieldsOnly) {
    // Declared before the table because the rows for image kinds capture it by reference and use
    // it when the loop below runs them.
    const std::shared_ptr<ImageWrapper> picture = std::make_shared<ImageWrapper>("C:/pictures/a.png");
    const std::vector<CopyCase> cases = {
        {"String",
         [&](CanvasItem& item) {
             auto& text = as<CanvasDrawString>(item);
             // A text of 99 characters, so that a copy cut short would differ in the comparison
             // below.
             writeFixedText(text.text, std::string(99, 'x'));
             text.position = {5, 6};
             text.xScale = 2.0f;
             text.yScale = 3.0f;
             text.dropShadow = true;
             text.wrapText = true;
             text.loadCvar = true;
             setColor(text.color);
             text.opacity = 9;
             // Differs from the "String" expected of the copy, so a copied value would be noticed.
             text.displayText = "shown";
         },
         [](const CanvasItem& s, const CanvasItem& c) {
             const auto& source = as<CanvasDrawString>(s);
             const auto& copy = as<CanvasDrawString>(c);
             EXPECT_STREQ(copy.text, source.text);
             EXPECT_EQ(copy.position, source.position);
             EXPECT_EQ(copy.xScale, 2.0f);
             EXPECT_EQ(copy.yScale, 3.0f);
             EXPECT_TRUE(copy.dropShadow && copy.wrapText && copy.loadCvar);
             expectColor(copy.color, source.color);
             EXPECT_EQ(copy.opacity, 9);
             EXPECT_EQ(copy.displayText, "String") << "recomputed by the next frame, not copied";
         },
         {"Added a string (Layer : 1)", "2", "Copied : 0"}},
        {"Box",
         [](CanvasItem& item) {
             auto& box = as<CanvasDrawBox>(item);
             box.position = {5, 6};
             box.size = {7, 8};
             setColor(box.color);
             box.opacity = 9;
             writeFixedText(box.name, "Mine");
         },
         [](const CanvasItem& s, const CanvasItem& c) {
             const auto& source = as<CanvasDrawBox>(s);
             const auto& copy = as<CanvasDrawBox>(c);
             EXPECT_EQ(copy.position, source.position);
             EXPECT_EQ(copy.size, source.size);
             expectColor(copy.color, source.color);
             EXPECT_EQ(copy.opacity, 9);
             // The source was renamed to "Mine", so "Box" shows that the copy has the name of a
             // new item.
             EXPECT_STREQ(copy.name, "Box");
         },
         {"Added a box (Layer : 1)", "Copied : 0"}},
        {"Fill Box",
         [](CanvasItem& item) {
             auto& box = as<CanvasDrawFillBox>(item);
             box.position = {5, 6};
             box.size = {7, 8};
             setColor(box.color);
             box.opacity = 9;
             writeFixedText(box.name, "Mine");
         },
         [](const CanvasItem& s, const CanvasItem& c) {
             const auto& source = as<CanvasDrawFillBox>(s);
             const auto& copy = as<CanvasDrawFillBox>(c);
             EXPECT_EQ(copy.position, source.position);
             EXPECT_EQ(copy.size, source.size);
             expectColor(copy.color, source.color);
             EXPECT_EQ(copy.opacity, 9);
             // The default name is written without the space that the kind's name, "Fill Box",
             // has.
             EXPECT_STREQ(copy.name, "FillBox");
         },
         {"Added a fill box (Layer : 1)", "Copied : 0"}},
        {"Line",
         [](CanvasItem& item) {
             auto& line = as<CanvasDrawLine>(item);
             line.width = 3.0f;
             // Four different numbers, so that swapped ends or swapped coordinates can't pass
             // unnoticed.
             line.start = {1, 2};
             line.end = {3, 4};
             setColor(line.color);
             line.opacity = 9;
             writeFixedText(line.name, "Mine");
         },
         [](const CanvasItem& s, const CanvasItem& c) {
             const auto& source = as<CanvasDrawLine>(s);
             const auto& copy = as<CanvasDrawLine>(c);
             EXPECT_EQ(copy.width, 3.0f);
             EXPECT_EQ(copy.start, source.start);
             EXPECT_EQ(copy.end, source.end);
             expectColor(copy.color, source.color);
             EXPECT_EQ(copy.opacity, 9);
             EXPECT_STREQ(copy.name, "Line");
         },
         {"Added a line (Layer : 1)", "Copied : 0"}},
        {"Rect",
         [](CanvasItem& item) {
             auto& rect = as<CanvasDrawRect>(item);
             rect.start = {1, 2};
             rect.end = {3, 4};
             setColor(rect.color);
             rect.opacity = 9;
             writeFixedText(rect.name, "Mine");
         },
         [](const CanvasItem& s, const CanvasItem& c) {
             const auto& source = as<CanvasDrawRect>(s);
             const auto& copy = as<CanvasDrawRect>(c);
             EXPECT_EQ(copy.start, source.start);
             EXPECT_EQ(copy.end, source.end);
             expectColor(copy.color, source.color);
             EXPECT_EQ(copy.opacity, 9);
             EXPECT_STREQ(copy.name, "Rect");
         },
         {"Added a rect (Layer : 1)", "Copied : 0"}},
        {"Fill triangle",
         [](CanvasItem& item) {
             auto& triangle = as<CanvasDrawFillTriangle>(item);
             triangle.p1 = {1, 2};
             triangle.p2 = {3, 4};
             triangle.p3 = {5, 6};
             setColor(triangle.color);
             triangle.opacity = 9;
             writeFixedText(triangle.name, "Mine");
         },
         [](const CanvasItem& s, const CanvasItem& c) {
             const auto& source = as<CanvasDrawFillTriangle>(s);
             const auto& copy = as<CanvasDrawFillTriangle>(c);
             EXPECT_EQ(copy.p1, source.p1);
             EXPECT_EQ(copy.p2, source.p2);
             EXPECT_EQ(copy.p3, source.p3);
             expectColor(copy.color, source.color);
             EXPECT_EQ(copy.opacity, 9);
             EXPECT_STREQ(copy.name, "FillTriangle");
         },
         {"Added a fill triangle (Layer : 1)", "Copied : 0"}},
        {"Texture",
         [&](CanvasItem& item) {
             auto& texture = as<CanvasDrawTexture>(item);
             texture.image = picture;
             texture.position = {5, 6};
             texture.scale = 2.0f;
             setColor(texture.color);
             texture.opacity = 9;
             texture.loaded = true;
             texture.dimensionsUnknown = true;
             texture.dimensions = {64.0f, 32.0f};
             writeFixedText(texture.texturePath, "C:/pictures/a.png");
             writeFixedText(texture.name, "Mine");
         },
         [&](const CanvasItem& s, const CanvasItem& c) {
             const auto& source = as<CanvasDrawTexture>(s);
             const auto& copy = as<CanvasDrawTexture>(c);
             // Comparing shared_ptrs compares the objects they point to by address: the copy
             // shares the picture and does not load one of its own.
             EXPECT_EQ(copy.image, picture) << "the same image object";
             EXPECT_EQ(copy.position, source.position);
             EXPECT_EQ(copy.scale, 2.0f);
             expectColor(copy.color, source.color);
             EXPECT_EQ(copy.opacity, 9);
             // The copy counts as loaded although its texturePath is empty, because it holds the
             // source's image already.
             EXPECT_TRUE(copy.loaded);
             EXPECT_FALSE(copy.dimensionsUnknown);
             // The source's 64 by 32 is left behind, and its dimensionsUnknown flag with it.
             EXPECT_EQ(copy.dimensions, (Vector2F{10.0f, 10.0f}));
             EXPECT_STREQ(copy.texturePath, "");
             EXPECT_STREQ(copy.name, "Texture");
         },
         {"Added a texture (Layer : 1)", "Copied : 0"}},
        {"Tile",
         [&](CanvasItem& item) {
             auto& tile = as<CanvasDrawTile>(item);
             tile.image = picture;
             tile.position = {5, 6};
             // Six different values, 1 to 6, so that two fields swapped while copying give a
             // different list in the check.
             tile.xl = 1.0f;
             tile.yl = 2.0f;
             tile.u = 3.0f;
             tile.v = 4.0f;
             tile.ul = 5.0f;
             tile.vl = 6.0f;
             setColor(tile.color);
             tile.tileOption = 7;
             tile.loaded = true;
             writeFixedText(tile.texturePath, "C:/pictures/a.png");
             writeFixedText(tile.name, "Mine");
         },
         [&](const CanvasItem& s, const CanvasItem& c) {
             const auto& source = as<CanvasDrawTile>(s);
             const auto& copy = as<CanvasDrawTile>(c);
             EXPECT_EQ(copy.image, picture);
             EXPECT_EQ(copy.position, source.position);
             EXPECT_EQ(std::vector<float>({copy.xl, copy.yl, copy.u, copy.v, copy.ul, copy.vl}),
                       std::vector<float>({1, 2, 3, 4, 5, 6}));
             expectColor(copy.color, source.color);
             EXPECT_EQ(copy.tileOption, 7u);
             EXPECT_TRUE(copy.loaded);
             EXPECT_STREQ(copy.texturePath, "");
             EXPECT_STREQ(copy.name, "Tile");
         },
         {"Added a tile (Layer : 1)", "Copied : 0"}},
        {"Rotated Tile",
         [&](CanvasItem& item) {
             auto& tile = as<CanvasDrawRotatedTile>(item);
             tile.image = picture;
             tile.position = {5, 6};
             tile.rotation = {1, 2, 3};
             tile.xl = 1.0f;
             tile.yl = 2.0f;
             tile.u = 3.0f;
             tile.v = 4.0f;
             tile.ul = 5.0f;
             tile.vl = 6.0f;
             tile.anchorX = 0.5f;
             tile.anchorY = 0.25f;
             tile.loaded = true;
             writeFixedText(tile.texturePath, "C:/pictures/a.png");
             writeFixedText(tile.name, "Mine");
             tile.markerSize = 20;
             setColor(tile.markerColor);
             tile.markerOpacity = 9;
             tile.drawMarker = false;
         },
         [&](const CanvasItem& s, const CanvasItem& c) {
             const auto& source = as<CanvasDrawRotatedTile>(s);
             const auto& copy = as<CanvasDrawRotatedTile>(c);
             EXPECT_EQ(copy.image, picture);
             EXPECT_EQ(copy.position, source.position);
             // Taken field by field in the order Pitch, Yaw, Roll, which is the order the edit
             // filled them in with 1, 2, 3.
             EXPECT_EQ(std::vector<int>({copy.rotation.Pitch, copy.rotation.Yaw, copy.rotation.Roll}),
                       std::vector<int>({1, 2, 3}));
             EXPECT_EQ(std::vector<float>(
                           {copy.xl, copy.yl, copy.u, copy.v, copy.ul, copy.vl, copy.anchorX, copy.anchorY}),
                       std::vector<float>({1, 2, 3, 4, 5, 6, 0.5f, 0.25f}));
             EXPECT_TRUE(copy.loaded);
             EXPECT_STREQ(copy.texturePath, "");
             EXPECT_STREQ(copy.name, "RotatedTile");
             // The marker's size, colour, opacity and visibility are copied, unlike the name and
             // the path.
             EXPECT_EQ(copy.markerSize, 20);
             expectColor(copy.markerColor, source.markerColor);
             EXPECT_EQ(copy.markerOpacity, 9);
             EXPECT_FALSE(copy.drawMarker);
         },
         {"Added a rotatedTile (Layer : 1)", "Copied : 0"}},
    };
    for (const auto& copied : cases) {
        SCOPED_TRACE(copied.name);
        // Starts each row from an empty list, so the source is at index 0 and the copy at index 1.
        plugin->canvasItems.clear();
        plugin->addItem(copied.name);
        copied.edit(*plugin->canvasItems[0]);
        // Taken after addItem, so the source's own "Added" line is not counted among the copy's.
        const std::size_t logBefore = log().size();
        plugin->copyItem(0);
        // An ASSERT, since the lines below index the second item and would read past the end
        // without it.
        ASSERT_EQ(plugin->canvasItems.size(), 2u);
        EXPECT_EQ(layers(), (std::vector<std::int32_t>{0, 1}));
        EXPECT_EQ(plugin->selectedIndex, 1);
        EXPECT_EQ(plugin->canvasItems[1]->typeName, copied.name);
        copied.check(*plugin->canvasItems[0], *plugin->canvasItems[1]);
        EXPECT_EQ(std::vector<std::string>(log().begin() + logBefore, log().end()), copied.log);
    }
}

// The copy goes to the end of the list, not next to its source: copying item 0 of three puts it at
// index 3 and selects it there, while the log names the source's layer, 0.
TEST_F(ItemList, ACopyOfAnInnerItemLandsOnTop) {
    plugin->addItem("Box");
    plugin->addItem("Line");
    plugin->addItem("Rect");
    as<CanvasDrawBox>(*plugin->canvasItems[0]).position = {9, 9};
    plugin->copyItem(0);
    ASSERT_EQ(plugin->canvasItems.size(), 4u);
    EXPECT_EQ(as<CanvasDrawBox>(*plugin->canvasItems[3]).position, (Vector2{9, 9}));
    EXPECT_EQ(plugin->selectedIndex, 3);
    EXPECT_EQ(log().back(), "Copied : 0");
}

TEST_F(ItemList, RemoveRenumbersAndSelectsTheLastItem) {
    plugin->addItem("Box");
    plugin->addItem("Line");
    plugin->addItem("Rect");
    // Kept to recognise the survivors: after the middle item goes, the third object must be the
    // same one, now at index 1 with layer 1.
    const auto first = plugin->canvasItems[0];
    const auto third = plugin->canvasItems[2];
    const std::size_t logBefore = log().size();
    plugin->selectedIndex = 1;
    plugin->removeItem(1);
    EXPECT_EQ(plugin->canvasItems, (std::vector<std::shared_ptr<CanvasItem>>{first, third}));
    EXPECT_EQ(layers(), (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(plugin->selectedIndex, 1);

    // Index 0 twice, because the first removal moves the remaining item down to 0. The list is
    // then empty and the selection is -1.
    plugin->removeItem(0);
    plugin->removeItem(0);
    EXPECT_TRUE(plugin->canvasItems.empty());
    EXPECT_EQ(plugin->selectedIndex, -1);
    EXPECT_EQ(log().size(), logBefore) << "removing logs nothing";
}

// Not the neighbour of the removed item and not the old selection: always the last item.
TEST_F(ItemList, RemovingTheSelectedFirstItemSelectsTheLastOne) {
    plugin->addItem("Box");
    plugin->addItem("Line");
    plugin->addItem("Rect");
    // Adding left the selection at 2. From 0 it has to change: two items remain, so the last is 1.
    plugin->selectedIndex = 0;
    plugin->removeItem(0);
    EXPECT_EQ(plugin->selectedIndex, 1);
}

// Up means towards the end of the list and down towards its start. The selection goes to the new
// place of the moved item, even if another was selected before: after the adds it is 2, and moving
// item 0 up makes it 1.
TEST_F(ItemList, MovesSwapWithTheNeighbourAndTheSelectionFollows) {
    plugin->addItem("Box");
    plugin->addItem("Line");
    plugin->addItem("Rect");
    const auto box = plugin->canvasItems[0];
    const auto line = plugin->canvasItems[1];
    const auto rect = plugin->canvasItems[2];
    const std::size_t logBefore = log().size();

    plugin->moveLayerUp(0);
    EXPECT_EQ(plugin->canvasItems, (std::vector<std::shared_ptr<CanvasItem>>{line, box, rect}));
    // The objects changed places but the numbers did not: a layer belongs to the position, so both
    // swapped items are renumbered.
    EXPECT_EQ(layers(), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(plugin->selectedIndex, 1);

    plugin->moveLayerDown(2);
    EXPECT_EQ(plugin->canvasItems, (std::vector<std::shared_ptr<CanvasItem>>{line, rect, box}));
    EXPECT_EQ(layers(), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(plugin->selectedIndex, 1);

    // The last item can't go up nor the first down. With 2 selected, a moveLayerDown(0) that
    // selected its index anyway would leave 0.
    plugin->selectedIndex = 2;
    plugin->moveLayerUp(2);
    plugin->moveLayerDown(0);
    EXPECT_EQ(plugin->canvasItems, (std::vector<std::shared_ptr<CanvasItem>>{line, rect, box}));
    EXPECT_EQ(plugin->selectedIndex, 2) << "nothing moved, selection kept";
    EXPECT_EQ(log().size(), logBefore) << "moving logs nothing";
}

// No caller passes such an index; if one ever does, the list and the selection stay as they are.
TEST_F(ItemList, AnIndexOutsideTheListChangesNothing) {
    plugin->addItem("Box");
    plugin->addItem("Line");
    // Copies the pointers, not the items, so the comparison below finds an item that was replaced
    // as well as one added, removed or moved.
    const auto items = plugin->canvasItems;
    const std::size_t logBefore = log().size();
    const std::function<void(std::int32_t)> operations[] = {
        [&](std::int32_t i) { plugin->copyItem(i); },
        [&](std::int32_t i) { plugin->removeItem(i); },
        [&](std::int32_t i) { plugin->moveLayerUp(i); },
        [&](std::int32_t i) { plugin->moveLayerDown(i); },
    };
    for (const auto& operation : operations) {
        // For a list of two: just below the start, the first index past the end, one further, and
        // the extremes, where index + 1 or index - 1 would overflow.
        for (const std::int32_t index : {-1, 2, 3, INT_MAX, INT_MIN}) {
            SCOPED_TRACE(testing::Message() << "index " << index);
            // Not the last item, so an operation that selected the last one regardless, as addItem
            // does for an unknown name, would show as 1.
            plugin->selectedIndex = 0;
            operation(index);
            EXPECT_EQ(plugin->canvasItems, items);
            EXPECT_EQ(layers(), (std::vector<std::int32_t>{0, 1}));
            EXPECT_EQ(plugin->selectedIndex, 0);
            EXPECT_EQ(log().size(), logBefore);
        }
    }
}
} // namespace
