// What a listing row shows: a folder carries a mark a file has not, and a name too long for the
// row is cut with "..." and shown whole in a tooltip while hovered. The row's text stays the name.
#include <cstring>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "browser/BrowserFixture.h"

namespace {
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using ListingRows = BrowserFixture;

// The colours of everything the listing drew inside each row's rectangle, row by row.
std::vector<std::set<ImU32>> coloursByRow(const ListingRows& fixture) {
    // The listing is a child window, whose ImGui name starts with its parent's name and a slash.
    // strstr returning the start of the name makes this a prefix test.
    const ImDrawList* drawList = nullptr;
    for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows)
        if (std::strstr(window->Name, "Select an image/##directories") == window->Name)
            drawList = window->DrawList;
    std::vector<std::set<ImU32>> colours;
    // An empty result fails the caller's check on the number of rows.
    if (drawList == nullptr) return colours;
    for (const RecordedItem* row : fixture.rowItems()) {
        // Each row gets a set even when nothing was drawn in it, so indexes here match those of
        // rows().
        std::set<ImU32>& rowColours = colours.emplace_back();
        // The bottom edge is left out, so a vertex on the border of two touching rows counts for
        // the lower one alone.
        for (const ImDrawVert& vertex : drawList->VtxBuffer)
            if (vertex.pos.x >= row->min.x && vertex.pos.x <= row->max.x && vertex.pos.y >= row->min.y &&
                vertex.pos.y < row->max.y)
                rowColours.insert(vertex.col);
    }
    return colours;
}

TEST_F(ListingRows, AFolderCarriesAMarkThatNoFileRowHas) {
    // The folders have image names, so a mark chosen by extension instead of by entry type would
    // fail the test.
    for (const char* folder : {"a.png", "c.png"})
        makeFolder(folder);
    for (const char* file : {"b.png", "d.png"})
        makeFile(file);
    openBrowser();
    ASSERT_THAT(rows(), ElementsAre("a.png", "c.png", "b.png", "d.png"))
        << "names as they are, folders first";

    const std::vector<std::set<ImU32>> colours = coloursByRow(*this);
    // Guards the fixed indexes below: folders are rows 0 and 1, files are rows 2 and 3.
    ASSERT_EQ(colours.size(), 4u);
    const ImU32 text = ImGui::GetColorU32(ImGuiCol_Text);
    // The set must equal the text colour exactly, so a background or icon in another colour on a
    // file row fails too.
    for (std::size_t file : {2u, 3u})
        EXPECT_EQ(colours[file], std::set<ImU32>{text}) << "a file row shows its name alone";
    for (std::size_t folder : {0u, 1u}) {
        EXPECT_EQ(colours[folder].count(text), 1u);
        EXPECT_GT(colours[folder].size(), 1u) << "a folder row has its name and a mark in colours of its own";
    }
}

struct LongNameCase {
    const char* what;
    bool folder;
};

void PrintTo(const LongNameCase& testCase, std::ostream* out) {
    *out << testCase.what;
}

class LongName : public BrowserFixture, public ::testing::WithParamInterface<LongNameCase> {};

TEST_P(LongName, IsCutWithAnEllipsisAndShownWholeInATooltip) {
    // 8 + 150 + 4 = 162 characters, meant to be wider than the row; the check that cut differs
    // from name confirms it.
    const std::string name = "holiday " + std::string(150, 'x') + ".png";
    const std::string shortName = "short.png";
    if (GetParam().folder) {
        makeFolder(name);
        makeFolder(shortName);
    } else {
        makeFile(name);
        makeFile(shortName);
    }
    openBrowser();
    const std::vector<std::string> shown = rows();
    ASSERT_EQ(shown.size(), 2u);
    // Finds the long row by ruling out the short name, so the test does not rely on the order of
    // the two.
    const std::string& cut = shown[0] == shortName ? shown[1] : shown[0];
    EXPECT_NE(cut, name);
    EXPECT_TRUE(showsName(cut, name)) << cut;
    // Rules out a cut that leaves little more than the dots.
    EXPECT_GT(cut.size(), 20u) << "as much of the name as the row holds";
    // Measured in pixels with the current font, because the row's limit is a width and not a
    // number of characters.
    EXPECT_LE(ImGui::CalcTextSize(cut.c_str()).x, rowItems()[0]->max.x - rowItems()[0]->min.x);

    // Puts the mouse in the middle of the row showing the given text, runs one frame and returns
    // the texts drawn in tooltip windows, whose ImGui names begin with ##Tooltip.
    const auto hoverRow = [&](const std::string& showing) {
        const RecordedItem* row = rowItems()[showing == shown[0] ? 0 : 1];
        ImGui::GetIO().MousePos = ImVec2((row->min.x + row->max.x) / 2, (row->min.y + row->max.y) / 2);
        ui.runFrame();
        std::vector<std::string> tooltip;
        for (const ShownText& text : ui.lastFrame().texts)
            if (text.window.rfind("##Tooltip", 0) == 0) tooltip.push_back(text.text);
        return tooltip;
    };
    EXPECT_THAT(hoverRow(cut), ElementsAre(name));
    // Runs second, so it also shows that the long name's tooltip goes away once the mouse leaves
    // its row.
    EXPECT_THAT(hoverRow(shortName), IsEmpty()) << "a name shown whole needs no tooltip";
}

INSTANTIATE_TEST_SUITE_P(Rows, LongName,
                         ::testing::Values(LongNameCase{"File", false}, LongNameCase{"Folder", true}),
                         [](const auto& info) { return std::string(info.param.what); });
} // namespace
