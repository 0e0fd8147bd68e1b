// Every kind of the table, walked through everything that handles every kind: a kind left out of
// any of them fails here.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Drawlet/canvas/ItemKinds.h"
#include "Drawlet/canvas/ItemRecords.h"
#include "Drawlet/editing/Editing.h"
#include "Drawlet/frame/SelectionDrag.h"
#include "Drawlet/layouts/LayoutFormat.h"
#include "PluginFixture.h"

namespace {
class ItemKindWalk : public PluginFixture {
  protected:
    void SetUp() override {
        PluginFixture::SetUp();
        holdAlt(true); // drags as they are, without snapping
        plugin->isWindowOpen = true;
    }

    // Adds the kind, placed away from the corner and shown (an image kind as if loaded), then
    // draws a frame so that what is measured while drawing is known.
    template <class Kind> Kind& addShown() {
        Kind& item = add<Kind>();
        for (Vector2* point : KindTraits<Kind>::points(item))
            *point = offsetBy(*point, 300, 200);
        if constexpr (KindTraits<Kind>::hasImage) item.loaded = true;
        plugin->itemChanges.changed("Edit"); // as a panel reports its edit
        input(0, 0, false);
        frame();
        return item;
    }

    template <class Kind> static std::vector<Vector2> pointsOf(Kind& item) {
        std::vector<Vector2> points;
        for (Vector2* point : KindTraits<Kind>::points(item))
            points.push_back(*point);
        return points;
    }

    static Vector2 offsetBy(Vector2 p, std::int32_t dx, std::int32_t dy) { return {p.x + dx, p.y + dy}; }
    static std::vector<Vector2> offsetAll(std::vector<Vector2> points, std::int32_t dx, std::int32_t dy) {
        for (Vector2& p : points)
            p = offsetBy(p, dx, dy);
        return points;
    }

    // The box around what the item draws, as the frame sees it; moved by (dx, dy).
    template <class Kind> std::vector<double> areaOf(const Kind& item, double dx = 0, double dy = 0) {
        const std::optional<HitArea> area = KindTraits<Kind>::area(item, plugin->canvasSize.seen());
        if (!area) return {};
        return {area->left + dx, area->top + dy, area->right + dx, area->bottom + dy};
    }

    // A point that shows the item: the middle of the box around what it draws.
    template <class Kind> POINT middleOf(const Kind& item) {
        const std::optional<HitArea> area = KindTraits<Kind>::area(item, plugin->canvasSize.seen());
        EXPECT_TRUE(area) << Kind::kindName << " shows nothing";
        if (!area) return {0, 0};
        return {static_cast<std::int32_t>((area->left + area->right) / 2),
                static_cast<std::int32_t>((area->top + area->bottom) / 2)};
    }
};

TEST_F(ItemKindWalk, EveryKindIsAddedByItsNameAndOfferedInTheChooser) {
    const char* const* choices = kindChoices();
    forEachKind([&](auto tag) {
        using Kind = typename decltype(tag)::type;
        SCOPED_TRACE(Kind::kindName);
        const std::size_t logged = runtime.logLines().size();
        plugin->addItem(Kind::kindName);
        const CanvasItem& added = *plugin->canvasItems.back();
        EXPECT_NE(dynamic_cast<const Kind*>(&added), nullptr);
        EXPECT_EQ(added.typeName, Kind::kindName);
        EXPECT_EQ(Kind().typeName, Kind::kindName) << "a kind made by itself names itself";
        ASSERT_GT(runtime.logLines().size(), logged);
        EXPECT_EQ(runtime.logLines()[logged], KindTraits<Kind>::addedLog + std::to_string(added.layer) + ")");
        EXPECT_NE(
            std::find_if(choices, choices + kindCount,
                         [](const char* choice) { return choice && std::string(choice) == Kind::kindName; }),
            choices + kindCount);
        selectItem(*plugin, added.layer);
        EXPECT_EQ(runtime.logLines().back(), KindTraits<Kind>::selectedLog + std::to_string(added.layer));
    });
    EXPECT_EQ(plugin->canvasItems.size(), kindCount);
}

// A copy and a whole record are of the kind; a layout saved and opened again gives every kind back.
TEST_F(ItemKindWalk, EveryKindIsCopiedSavedAndOpened) {
    forEachKind([&](auto tag) {
        using Kind = typename decltype(tag)::type;
        SCOPED_TRACE(Kind::kindName);
        Kind& item = addShown<Kind>();
        const auto clone = cloneItem(item);
        ASSERT_NE(clone, nullptr);
        EXPECT_TRUE(sameFields(*clone, item));
        plugin->copyItem(item.layer);
        EXPECT_NE(dynamic_cast<const Kind*>(plugin->canvasItems.back().get()), nullptr);
        EXPECT_EQ(pointsOf(dynamic_cast<Kind&>(*plugin->canvasItems.back())), pointsOf(item));
    });
    Layout layout;
    layout.items = plugin->canvasItems;
    const LayoutReading reading = readLayoutText(writeLayoutText(layout, true));
    ASSERT_TRUE(reading.layout) << reading.refusal;
    ASSERT_EQ(reading.layout->items.size(), plugin->canvasItems.size());
    for (std::size_t i = 0; i < plugin->canvasItems.size(); ++i) {
        const CanvasItem& saved = *plugin->canvasItems[i];
        const CanvasItem& opened = *reading.layout->items[i];
        SCOPED_TRACE(saved.typeName);
        EXPECT_EQ(opened.typeName, saved.typeName);
        EXPECT_EQ(opened.kind(), saved.kind());
        EXPECT_EQ(itemRecordText(opened), itemRecordText(saved));
    }
}

// Adding is one step back; a nudge moves every movable point and is one step back too.
TEST_F(ItemKindWalk, EveryKindIsUndoneAndNudged) {
    forEachKind([&](auto tag) {
        using Kind = typename decltype(tag)::type;
        SCOPED_TRACE(Kind::kindName);
        const std::size_t before = plugin->canvasItems.size();
        Kind& item = addShown<Kind>();
        const std::vector<Vector2> placed = pointsOf(item);
        const std::vector<double> shown = areaOf(item, 3, -4);
        ASSERT_FALSE(shown.empty());
        plugin->editing->nudge(3, -4);
        plugin->editing->endNudge();
        EXPECT_EQ(pointsOf(item), offsetAll(placed, 3, -4));
        EXPECT_EQ(areaOf(item), shown) << "the whole item moves";
        plugin->editing->history.undo();
        auto& restored = dynamic_cast<Kind&>(*plugin->canvasItems.back());
        EXPECT_EQ(pointsOf(restored), placed);
        while (plugin->canvasItems.size() > before && plugin->editing->history.canUndo())
            plugin->editing->history.undo();
        EXPECT_EQ(plugin->canvasItems.size(), before);
        plugin->editing->history.redo();
        ASSERT_EQ(plugin->canvasItems.size(), before + 1);
        EXPECT_EQ(plugin->canvasItems.back()->typeName, Kind::kindName);
    });
}

// A click on what an item draws picks it, and the selected item follows a drag unless its kind
// is never dragged (a line).
TEST_F(ItemKindWalk, EveryKindIsPickedAndDragged) {
    forEachKind([&](auto tag) {
        using Kind = typename decltype(tag)::type;
        SCOPED_TRACE(Kind::kindName);
        plugin->canvasItems.clear();
        Kind& item = addShown<Kind>();
        const POINT middle = middleOf(item);
        EXPECT_TRUE(KindTraits<Kind>::hits(item, middle, plugin->canvasSize.seen()));
        plugin->selectedIndex = -1;
        plugin->editing->selectAt(middle);
        EXPECT_EQ(plugin->selectedIndex, item.layer);

        const std::vector<Vector2> placed = pointsOf(item);
        const std::vector<double> shown = KindTraits<Kind>::outlined ? areaOf(item, 7, 5) : areaOf(item);
        input(middle.x, middle.y, true);
        frame();
        input(middle.x + 7, middle.y + 5, true);
        frame();
        input(middle.x + 7, middle.y + 5, false);
        frame();
        EXPECT_EQ(pointsOf(item), KindTraits<Kind>::outlined ? offsetAll(placed, 7, 5) : placed);
        EXPECT_EQ(areaOf(item), shown) << "the whole item follows";
    });
}
} // namespace
