/*
 * Checks the editor window through what a frame drew and what each action did to the plugin. A
 * typical test puts items and a selection straight into the plugin, runs a frame so that the
 * record holds that state, clicks by label within the list or details scope, and then reads
 * canvasItems, selectedIndex, the log or the command history. Rows are drawn before a click lands,
 * so drawn results need one more ui.runFrame(). Closing runs from plugin.isWindowOpen through the
 * togglemenu command to the fixture's windowShown, which decides whether the window is drawn
 * again.
 */
#include <functional>
#include <imgui_internal.h>
#include <string>
#include <vector>

#include "Drawlet/FixedText.h"
#include "Drawlet/editor/EditorWindow.h"
#include "EditorFixture.h"

namespace {
using EditorWindow = EditorFixture;

// Labels in the order they were recorded, for windows whose name starts with scope: rfind with
// start 0 can only match at position 0. A prefix is needed because Dear ImGui appends an id in hex
// to a child window's name.
std::vector<std::string> labelsIn(const UiRecord& record, const std::string& scope) {
    std::vector<std::string> labels;
    for (const RecordedItem& item : record.items)
        if (item.window.rfind(scope, 0) == 0) labels.push_back(item.label);
    return labels;
}

TEST_F(EditorWindow, WithNoItemsShowsOnlyTheKindChooserAndACountOfZero) {
    const std::string listWindow = item("Add Item", list).window;
    EXPECT_EQ(labelsIn(ui.lastFrame(), listWindow), (std::vector<std::string>{"Items", "Add Item"}));
    EXPECT_EQ(item("Items", list).face, "String");
    EXPECT_EQ(ui.texts(list), std::vector<std::string>{"Canvas items : 0"});
    EXPECT_TRUE(ui.texts(details).empty());
    EXPECT_FALSE(drawn("Remove"));
    EXPECT_TRUE(runtime.logLines().empty());
    EXPECT_TRUE(runtime.commandHistory().empty());
}

// Each combo entry must reach addItem as a kind name it accepts, "Fill triangle" included.
TEST_F(EditorWindow, AddItemAddsTheKindChosenInTheCombo) {
    // Each predicate looks at the object's real type, not its typeName, so an entry passed on
    // under the wrong name is caught even if the new item is labelled plausibly. The pointer form
    // of dynamic_cast gives null on a mismatch where the reference form would throw.
    const std::vector<std::pair<int, std::function<bool(const CanvasItem&)>>> entries = {
        {0, [](const CanvasItem& i) { return dynamic_cast<const CanvasDrawString*>(&i) != nullptr; }},
        {1, [](const CanvasItem& i) { return dynamic_cast<const CanvasDrawLine*>(&i) != nullptr; }},
        {2, [](const CanvasItem& i) { return dynamic_cast<const CanvasDrawBox*>(&i) != nullptr; }},
        {3, [](const CanvasItem& i) { return dynamic_cast<const CanvasDrawFillBox*>(&i) != nullptr; }},
        {4, [](const CanvasItem& i) { return dynamic_cast<const CanvasDrawRect*>(&i) != nullptr; }},
        {5, [](const CanvasItem& i) { return dynamic_cast<const CanvasDrawFillTriangle*>(&i) != nullptr; }},
        {6, [](const CanvasItem& i) { return dynamic_cast<const CanvasDrawTexture*>(&i) != nullptr; }},
        {7, [](const CanvasItem& i) { return dynamic_cast<const CanvasDrawTile*>(&i) != nullptr; }},
        {8, [](const CanvasItem& i) { return dynamic_cast<const CanvasDrawRotatedTile*>(&i) != nullptr; }},
    };
    for (const auto& [entry, isExpectedKind] : entries) {
        SCOPED_TRACE("combo entry " + std::to_string(entry));
        chooseKind(entry);
        EXPECT_EQ(selectedKindIndex, entry);
        const std::size_t before = plugin.canvasItems.size();
        ui.click("Add Item", list);
        ASSERT_EQ(plugin.canvasItems.size(), before + 1);
        EXPECT_TRUE(isExpectedKind(*plugin.canvasItems.back()));
        // The new item goes to the back and becomes the selection: with three items before the
        // click it has index 3, the old size.
        EXPECT_EQ(plugin.selectedIndex, static_cast<std::int32_t>(before));
    }
    EXPECT_EQ(plugin.canvasItems[5]->typeName, "Fill triangle");
    ui.runFrame();
    EXPECT_TRUE(shows("Canvas items : 9", list));
}

TEST_F(EditorWindow, TheChosenKindOutlivesClosingAndReopening) {
    chooseKind(5);
    // The next frame sees the flag and sends togglemenu, which hides the window; the same command
    // run by hand then shows it again.
    plugin.isWindowOpen = false; // as the close button leaves it
    ui.runFrame();
    ASSERT_FALSE(windowShown);
    runtime.executeCommand("togglemenu DrawletMenu");
    ui.runFrame();
    EXPECT_EQ(item("Items", list).face, "Fill triangle");
    ui.click("Add Item", list);
    ASSERT_EQ(plugin.canvasItems.size(), 1u);
    EXPECT_EQ(plugin.canvasItems[0]->typeName, "Fill triangle");
}

TEST_F(EditorWindow, RowsWithEqualTextsStayApartAndEachClickIsLogged) {
    addDirectly<CanvasDrawBox>();
    addDirectly<CanvasDrawBox>();
    auto emptyText = addDirectly<CanvasDrawString>();
    writeFixedText(emptyText->text, "");
    plugin.selectedIndex = 0;
    ui.runFrame();

    EXPECT_EQ(ui.texts(list), (std::vector<std::string>{"Canvas items : 3", "[0]Box", "[1]Box", "[2]"}));
    // Dear ImGui hides what follows ## but hashes the whole label, so the index suffix keeps the
    // ids apart even where the visible texts match.
    EXPECT_NE(item("[0]Box##0", list).id, item("[1]Box##1", list).id);
    EXPECT_TRUE(item("[0]Box##0", list).selected);

    ui.click("[1]Box##1", list);
    EXPECT_EQ(plugin.selectedIndex, 1);
    ui.runFrame(); // the frame of the click drew the rows before it landed
    EXPECT_TRUE(item("[1]Box##1", list).selected);
    EXPECT_FALSE(item("[0]Box##0", list).selected);
    // A click on the row already selected is logged again, hence two equal lines.
    ui.click("[1]Box##1", list);
    EXPECT_EQ(runtime.logLines(), (std::vector<std::string>{"Selected :   Type : Box    Index : 1",
                                                            "Selected :   Type : Box    Index : 1"}));
}

TEST_F(EditorWindow, ARowShowsItsLayerAndNameAndItsClickLogsItsKind) {
    struct Case {
        std::function<void()> add;
        std::string row;
        std::string log;
    };
    // A box goes in first, so the item under test is number 1 and its click must move the
    // selection from 0. The row and the log spell some kinds differently, as in FillBox and Fill
    // Box.
    const std::vector<Case> cases = {
        {[this] { addDirectly<CanvasDrawString>(); }, "[1]String##1",
         "Selected :   Type : String    Index : 1"},
        {[this] { addDirectly<CanvasDrawBox>(); }, "[1]Box##1", "Selected :   Type : Box    Index : 1"},
        {[this] { addDirectly<CanvasDrawFillBox>(); }, "[1]FillBox##1",
         "Selected :   Type : Fill Box    Index : 1"},
        {[this] { addDirectly<CanvasDrawLine>(); }, "[1]Line##1", "Selected :   Type : Line    Index : 1"},
        {[this] { addDirectly<CanvasDrawRect>(); }, "[1]Rect##1", "Selected :   Type : Rect    Index : 1"},
        {[this] { addDirectly<CanvasDrawFillTriangle>(); }, "[1]FillTriangle##1",
         "Selected :   Type : Fill Triangle    Index : 1"},
        {[this] { addDirectly<CanvasDrawTexture>(); }, "[1]Texture##1",
         "Selected :   Type : Texture    Index : 1"},
        {[this] { addDirectly<CanvasDrawTile>(); }, "[1]Tile##1", "Selected :   Type : Tile    Index : 1"},
        {[this] { addDirectly<CanvasDrawRotatedTile>(); }, "[1]RotatedTile##1",
         "Selected :   Type : Rotated Tile    Index : 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        plugin.canvasItems.clear();
        addDirectly<CanvasDrawBox>();
        c.add();
        plugin.selectedIndex = 0;
        ui.runFrame();
        ui.click(c.row, list);
        EXPECT_EQ(plugin.selectedIndex, 1);
        // The log grows over the cases, so just the last line belongs to this one, and back()
        // needs a log that is not empty.
        ASSERT_FALSE(runtime.logLines().empty());
        EXPECT_EQ(runtime.logLines().back(), c.log);
    }
}

TEST_F(EditorWindow, TheDetailsPaneIsEmptyUnlessTheSelectionNamesAnItem) {
    addDirectly<CanvasDrawBox>();
    addDirectly<CanvasDrawLine>();
    // Valid indexes are 0 and 1: the values tried are one below, one just past the end and one far
    // past it.
    for (const std::int32_t outside : {-1, 2, 7}) {
        SCOPED_TRACE(outside);
        plugin.selectedIndex = outside;
        ui.runFrame();
        EXPECT_TRUE(ui.texts(details).empty());
        for (const char* button : {"Remove", "Copy", "Move Layer Up", "Move Layer Down", "##name"})
            EXPECT_FALSE(drawn(button)) << button;
    }
    plugin.canvasItems.clear();
    plugin.selectedIndex = 0;
    ui.runFrame();
    EXPECT_FALSE(drawn("Remove"));

    addDirectly<CanvasDrawBox>();
    addDirectly<CanvasDrawLine>();
    plugin.selectedIndex = 1;
    ui.runFrame();
    EXPECT_TRUE(drawn("Start Pos X")) << "the line's panel";
    EXPECT_FALSE(drawn("SizeX")) << "not the box's";
    for (const char* button : {"Remove", "Copy", "Move Layer Up", "Move Layer Down"})
        EXPECT_TRUE(drawn(button)) << button;
}

TEST_F(EditorWindow, TheMoveButtonsStandAtTheRightEndOfTheRemoveAndCopyRows) {
    addDirectly<CanvasDrawBox>();
    ui.runFrame();
    const RecordedItem& remove = item("Remove");
    const RecordedItem& copy = item("Copy");
    const RecordedItem& up = item("Move Layer Up");
    const RecordedItem& down = item("Move Layer Down");
    const float paneWidth = ImGui::FindWindowByName(remove.window.c_str())->Size.x;
    EXPECT_GT(copy.min.y, remove.min.y) << "Copy stands under Remove";
    EXPECT_FLOAT_EQ(copy.min.x, remove.min.x);
    // Both offsets count from the left end of the button's own row. In a pane 500 wide with Remove
    // at x 300, Move Layer Up starts at 300 + 500 - 107 = 693 and Move Layer Down at 677.
    EXPECT_FLOAT_EQ(up.min.x, remove.min.x + paneWidth - 107.0f);
    EXPECT_FLOAT_EQ(up.min.y, remove.min.y);
    EXPECT_FLOAT_EQ(down.min.x, copy.min.x + paneWidth - 123.0f);
    EXPECT_FLOAT_EQ(down.min.y, copy.min.y);
}

TEST_F(EditorWindow, TheItemButtonsWorkOnTheSelectedItem) {
    auto box = addDirectly<CanvasDrawBox>();
    auto line = addDirectly<CanvasDrawLine>();
    auto rect = addDirectly<CanvasDrawRect>();
    plugin.selectedIndex = 0;
    ui.runFrame();

    ui.click("Move Layer Up");
    ui.runFrame();
    // Up means one place later in canvasItems: box goes from index 0 to 1, line drops to 0, and
    // the selection follows the box.
    EXPECT_EQ(plugin.canvasItems, (std::vector<std::shared_ptr<CanvasItem>>{line, box, rect}));
    EXPECT_EQ(plugin.selectedIndex, 1);
    ui.click("Move Layer Down");
    ui.runFrame();
    EXPECT_EQ(plugin.canvasItems, (std::vector<std::shared_ptr<CanvasItem>>{box, line, rect}));
    EXPECT_EQ(plugin.selectedIndex, 0);

    ui.click("[1]Line##1", list);
    ui.click("Copy");
    ui.runFrame();
    ASSERT_EQ(plugin.canvasItems.size(), 4u);
    EXPECT_NE(dynamic_cast<CanvasDrawLine*>(plugin.canvasItems[3].get()), nullptr);
    EXPECT_EQ(runtime.logLines().back(), "Copied : 1");

    // Selected afresh, so that Remove acts on the line whatever the copy did to the selection;
    // rect then slides from index 2 to 1.
    ui.click("[1]Line##1", list);
    ui.click("Remove");
    EXPECT_EQ(plugin.canvasItems.size(), 3u);
    EXPECT_EQ(plugin.canvasItems[1], rect);
}

TEST_F(EditorWindow, TheSettingsMenuSwitchesEditingWhileClosed) {
    ui.click("Settings");
    ui.runFrame();
    ui.click("Edit While Window Is Closed");
    EXPECT_TRUE(plugin.editWhileClosed);
    // Settings is not opened again: the entry has to be there still after the first choice.
    ui.click("Edit While Window Is Closed");
    EXPECT_FALSE(plugin.editWhileClosed);
}

TEST_F(EditorWindow, TheCloseButtonAsksTheHostToToggleTheMenu) {
    clickAt(titleBarButton(true));
    EXPECT_FALSE(windowShown);
    EXPECT_EQ(toggleRequests, std::vector<std::string>{"DrawletMenu"});
    EXPECT_EQ(runtime.commandHistory(), std::vector<std::string>{"togglemenu DrawletMenu"});
    ui.runFrame();
    EXPECT_EQ(toggleRequests.size(), 1u) << "a hidden window sends nothing";
}

TEST_F(EditorWindow, AClosedWindowRepeatsTheRequestEveryFrameItIsStillDrawn) {
    // This handler only notes the name and leaves windowShown alone, so the host goes on drawing
    // the window although its flag is false. Three frames then give three requests.
    runtime.registerCommand("togglemenu",
                            [this](const std::string& name) { toggleRequests.push_back(name); });
    plugin.isWindowOpen = false;
    for (int frame = 0; frame < 3; ++frame)
        ui.runFrame();
    EXPECT_EQ(toggleRequests, (std::vector<std::string>(3, "DrawletMenu")));
}

TEST_F(EditorWindow, ACollapsedWindowSendsItsCloseRequestOnlyOnceExpanded) {
    addDirectly<CanvasDrawBox>();
    clickAt(titleBarButton(false));
    ui.runFrame();
    EXPECT_FALSE(drawn("Add Item", list)) << "collapsed: the title bar only";

    // The title bar's close button clears the flag while collapsed, but the request waits until
    // the window's contents are drawn again, so the host still shows the window.
    clickAt(titleBarButton(true));
    EXPECT_FALSE(plugin.isWindowOpen);
    ui.runFrame();
    EXPECT_TRUE(toggleRequests.empty());
    EXPECT_TRUE(windowShown);

    clickAt(titleBarButton(false));
    ui.runFrame(); // Dear ImGui expands the window in the frame after the click
    EXPECT_EQ(toggleRequests, std::vector<std::string>{"DrawletMenu"});
    EXPECT_FALSE(windowShown);
}

TEST_F(EditorWindow, RefusesToShrinkBelowItsMinimumSize) {
    // The size is set from code, not by dragging; Dear ImGui applies the constraint when the
    // window next begins, so a frame must run before 300 x 200 has become 820 x 607.
    ImGui::SetWindowSize(plugin.windowTitle.c_str(), ImVec2(300.0f, 200.0f));
    ui.runFrame();
    const ImGuiWindow* window = ImGui::FindWindowByName(plugin.windowTitle.c_str());
    EXPECT_EQ(window->Size.x, 820.0f);
    EXPECT_EQ(window->Size.y, 607.0f);
}

// Hidden and locked rows say so at the row's right end, not only in a tooltip.
TEST_F(EditorWindow, HiddenAndLockedRowsCarryAMark) {
    struct MarkCase {
        bool hidden, locked;
        const char* mark; // empty: no mark
    };
    const std::vector<MarkCase> cases = {
        {false, false, ""}, {true, false, "hidden"}, {false, true, "locked"}, {true, true, "hidden, locked"}};
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(std::string("hidden ") + (c.hidden ? "yes" : "no") + ", locked " + (c.locked ? "yes" : "no"));
        plugin.canvasItems.clear();
        auto box = addDirectly<CanvasDrawBox>();
        box->hidden = c.hidden;
        box->locked = c.locked;
        ui.runFrame();
        std::vector<std::string> marks;
        // The texts also hold the count and the rows, so the marks are picked out first. Comparing
        // the whole vector then demands one joined mark for an item both hidden and locked, not
        // two.
        for (const std::string& shown : ui.texts(list))
            if (shown == "hidden" || shown == "locked" || shown == "hidden, locked") marks.push_back(shown);
        EXPECT_EQ(marks, c.mark[0] ? std::vector<std::string>{c.mark} : std::vector<std::string>{});
    }
}

// The row a right-click menu acts on stays highlighted while the menu is open, though another
// item is selected; it goes back to plain once the menu closes.
TEST_F(EditorWindow, TheRowOfAnOpenRightClickMenuIsHighlighted) {
    addDirectly<CanvasDrawBox>();
    addDirectly<CanvasDrawBox>();
    plugin.selectedIndex = 0;
    ui.runFrame();
    // Mouse button 1 is the right one. The extra frame afterwards draws the rows with the menu
    // already open.
    ui.click("[1]Box##1", list, 1);
    ui.runFrame();
    EXPECT_TRUE(item("[1]Box##1", list).selected);
    EXPECT_TRUE(item("[0]Box##0", list).selected) << "the selection stays shown";
    EXPECT_EQ(plugin.selectedIndex, 0) << "a right-click does not select";
    ui.pressKey(ImGuiKey_Escape);
    ui.runFrame();
    EXPECT_FALSE(item("[1]Box##1", list).selected);
}

// All nine kinds are in view when the Items list opens: none is reached only by scrolling.
TEST_F(EditorWindow, TheOpenItemsListShowsEveryKindWithoutScrolling) {
    ui.click("Items", list);
    ui.runFrame();
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    // Both checks come before use: back() needs an open popup, and its Window stays null until the
    // popup has been drawn once.
    ASSERT_FALSE(g.OpenPopupStack.empty());
    const ImGuiWindow* popup = g.OpenPopupStack.back().Window;
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ScrollMax.y, 0.0f);
    // No scroll range alone would also fit a list with too few rows, so the height must hold nine
    // lines: a 13 pixel font with 4 of spacing gives 17 a line, 153 in all.
    const float line = g.FontSize + g.Style.ItemSpacing.y;
    EXPECT_GE(popup->Size.y, line * 9.0f);
}

// The rotated tile's rows are the tallest: at the editor's smallest size its item buttons still
// show without scrolling, and at a size with room the rows keep their usual spacing.
TEST_F(EditorWindow, TheTallestPanelShowsItsItemButtonsAtTheSmallestSize) {
    addDirectly<CanvasDrawRotatedTile>();
    plugin.selectedIndex = 0;
    const float rowStep = ImGui::GetFrameHeight() + ImGui::GetStyle().ItemSpacing.y;
    struct SizeCase {
        float height;
        bool usualSpacing;
    };
    // Going small, large and small again shows that the rows tighten again after they had room.
    for (const SizeCase& c : {SizeCase{607.0f, false}, SizeCase{1000.0f, true}, SizeCase{607.0f, false}}) {
        SCOPED_TRACE(c.height);
        ImGui::SetWindowSize(plugin.windowTitle.c_str(), ImVec2(820.0f, c.height));
        for (int frame = 0; frame < 3; ++frame)
            ui.runFrame();
        const ImGuiWindow* pane = ImGui::FindWindowByName(plugin.windowTitle.c_str())->DC.ChildWindows.back();
        for (const char* button : {"Remove", "Copy", "Move Layer Up", "Move Layer Down"}) {
            SCOPED_TRACE(button);
            // InnerRect is the visible part of the pane, so a button whose lower edge is inside it
            // needs no scrolling; the right edge gets a pixel of tolerance.
            EXPECT_LE(item(button).max.y, pane->InnerRect.Max.y);
            EXPECT_LE(item(button).max.x, pane->InnerRect.Max.x + 1.0f);
        }
        const float step = item("Position Y").min.y - item("Position X").min.y;
        if (c.usualSpacing)
            EXPECT_EQ(step, rowStep);
        else
            EXPECT_LT(step, rowStep);
    }
}
} // namespace
