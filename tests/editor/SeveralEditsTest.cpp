/*
 * Checks how one inspector edit spreads over several selected items. The fixture builds two boxes
 * and two texts, a test selects some of them with one as primary, and the edit goes in by typing
 * or by a direct call to spreadEdit. Results are read from the items, and undo is checked by
 * comparing text records of the whole list.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Drawlet/canvas/ItemRecords.h"
#include "Drawlet/editing/Editing.h"
#include "Drawlet/editor/ItemDetailsWindow.h"
#include "Drawlet/layouts/LayoutFormat.h"
#include "Drawlet/selection/ItemSelection.h"
#include "Drawlet/selection/SeveralEdits.h"
#include "EditorFixture.h"

namespace {
// Two boxes and two texts, each pair with values that differ; the inspector open.
class SeveralEdits : public EditorFixture {
  public:
    // The boxes differ in x and opacity but share y and their default size, which gives the
    // mixed-value test both outcomes.
    void SetUp() override {
        addDirectly<CanvasDrawBox>();
        addDirectly<CanvasDrawBox>();
        addDirectly<CanvasDrawString>();
        addDirectly<CanvasDrawString>();
        box1().position = {100, 50};
        box2().position = {300, 50};
        box1().opacity = 200;
        box2().opacity = 60;
        text1().position = {10, 20};
        text2().xScale = 2.0f;
        openDetailsWindow(plugin);
    }
    // Sets the selection directly, without row clicks, then runs frames so that the inspector
    // shows it before a test reads or clicks a field.
    void select(std::vector<std::int32_t> items, std::int32_t primary) {
        plugin.selection->set(items, primary);
        ui.runFrame();
        ui.runFrame();
    }
    // Clicks the inspector's field, selects what it holds, types the text and lets go with Enter.
    void typeInto(const std::string& label, const std::string& text) {
        ui.click(label, detailsWindowTitle);
        ui.replaceText(text);
    }
    // Items are compared as text because undo replaces the objects, so pointers taken earlier
    // could not be compared.
    std::vector<std::string> records() const {
        std::vector<std::string> all;
        for (const auto& item : plugin.canvasItems)
            all.push_back(itemRecordText(*item));
        return all;
    }

    // By place: undo puts new item objects in the list.
    template <class Kind> Kind& at(std::size_t index) {
        // Looks the item up anew on each call. A reference kept across an undo would point to an
        // object no longer in the list.
        return dynamic_cast<Kind&>(*plugin.canvasItems[index]);
    }
    CanvasDrawBox& box1() { return at<CanvasDrawBox>(0); }
    CanvasDrawBox& box2() { return at<CanvasDrawBox>(1); }
    CanvasDrawString& text1() { return at<CanvasDrawString>(2); }
    CanvasDrawString& text2() { return at<CanvasDrawString>(3); }
};

TEST_F(SeveralEdits, OnlyTheValuesThatDifferShowAsMixed) {
    select({0, 1}, 0);
    // The result holds addresses of the primary's own fields, so membership is tested with
    // pointers into box1, the primary here.
    const std::vector<const void*> mixed = mixedValues(plugin);
    const auto isMixed = [&](const void* value) {
        return std::find(mixed.begin(), mixed.end(), value) != mixed.end();
    };
    EXPECT_TRUE(isMixed(&box1().position.x));
    EXPECT_FALSE(isMixed(&box1().position.y));
    EXPECT_TRUE(isMixed(&box1().opacity));
    EXPECT_FALSE(isMixed(&box1().size.x));
    EXPECT_NE(shownText("(mixed)"), nullptr) << "the inspector marks the rows that differ";
    select({0}, 0);
    EXPECT_TRUE(mixedValues(plugin).empty());
    EXPECT_EQ(shownText("(mixed)"), nullptr);
}

// One edit to try: the rows selected, the primary among them, the inspector's field label, the
// text typed, and what must hold afterwards.
struct EditCase {
    const char* name;
    std::vector<std::int32_t> selected;
    std::int32_t primary;
    const char* field;
    const char* typed;
    std::function<void(SeveralEdits&)> check;
};

TEST_F(SeveralEdits, AnEditSetsTheFieldOnEverySelectedItemAsOneStep) {
    using S = SeveralEdits;
    const EditCase cases[] = {
        {"one kind: the field on both",
         {0, 1},
         0,
         "opacity",
         "128",
         [](S& t) {
             EXPECT_EQ(t.box1().opacity, 128);
             EXPECT_EQ(t.box2().opacity, 128);
             EXPECT_EQ(t.box2().position, (Vector2{300, 50})) << "the values not edited stay mixed";
         }},
        {"mixed kinds: a shared field",
         {0, 2},
         0,
         "opacity",
         "90",
         [](S& t) {
             EXPECT_EQ(t.box1().opacity, 90);
             EXPECT_EQ(t.text1().opacity, 90);
             EXPECT_EQ(t.text2().opacity, 255) << "not selected";
         }},
        {"mixed kinds: a field of one kind reaches that kind only",
         {0, 2, 3},
         2,
         "xScale",
         "3",
         [](S& t) {
             // The primary is a text, so the inspector offers xScale. The selected box has no such
             // field and must come through unchanged.
             EXPECT_FLOAT_EQ(t.text1().xScale, 3.0f);
             EXPECT_FLOAT_EQ(t.text2().xScale, 3.0f);
             EXPECT_EQ(t.box1().opacity, 200);
         }},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The snapshot comes before the edit, and the history is cleared just before typing, so
        // the count of one step covers this edit alone. Undoing it also gives the next case the
        // same starting values.
        const std::vector<std::string> before = records();
        select(c.selected, c.primary);
        plugin.editing->history.clear();
        typeInto(c.field, c.typed);
        c.check(*this);
        ASSERT_EQ(plugin.editing->history.undoSteps(), 1u);
        plugin.editing->history.undo();
        EXPECT_EQ(records(), before);
    }
}

// With kinds mixed, a move of the primary's position moves the others by as much.
TEST_F(SeveralEdits, APositionChangeMovesItemsOfOtherKindsByTheSameStep) {
    select({0, 1, 2}, 0);
    // The copy must be made before the move, because spreadEdit finds the change by comparing the
    // primary with it.
    const std::shared_ptr<CanvasItem> before = cloneItem(box1());
    box1().position = {105, 57};
    spreadEdit(plugin, *before);
    // The primary went from (100,50) to (105,57), a step of (5,7), so the text goes from (10,20)
    // to (15,27). The other box takes the position itself and not (305,57).
    EXPECT_EQ(text1().position, (Vector2{15, 27}));
    EXPECT_EQ(box2().position, (Vector2{105, 57})) << "of its kind: set";
}
} // namespace
