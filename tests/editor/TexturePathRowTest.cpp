#include <functional>
#include <gtest/gtest.h>
#include <imgui.h>
#include <string>
#include <vector>

#include "Drawlet/FixedText.h"
#include "Drawlet/images/LoadProblems.h"
#include "EditorFixture.h"

namespace {
using TexturePathRow = EditorFixture;

bool isRed(const ImVec4& c) {
    return c.x > 1.0f && c.y == 0.0f && c.z == 0.0f;
}

bool isGreen(const ImVec4& c) {
    return c.x == 0.0f && c.y > 1.0f && c.z == 0.0f;
}

// The first bytes of a real PNG: the name and the header say image, the data is not there.
const std::vector<unsigned char> truncatedPng = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00,
                                                 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x10};

struct KindCase {
    const char* kind;
    std::function<char*(EditorFixture&)> add; // adds the item; its path field
};

// A failure is never shown as success: after a failed Apply the reason stays beside the path,
// in red, until the path is edited; the console keeps its line.
TEST_F(TexturePathRow, AFailedApplyShowsItsReasonUntilThePathChanges) {
    writeFile("cut.png", truncatedPng);
    writeFile("other.png", truncatedPng);
    const std::vector<KindCase> kinds = {
        {"Texture", [](EditorFixture& f) { return f.addDirectly<CanvasDrawTexture>()->texturePath.chars(); }},
        {"Tile", [](EditorFixture& f) { return f.addDirectly<CanvasDrawTile>()->texturePath.chars(); }},
        {"Rotated Tile",
         [](EditorFixture& f) { return f.addDirectly<CanvasDrawRotatedTile>()->texturePath.chars(); }},
    };
    const std::string reason = "Can't load: the file ends before the image does";
    for (const KindCase& k : kinds) {
        SCOPED_TRACE(k.kind);
        plugin.canvasItems.clear();
        char* path = k.add(*this);
        plugin.selectedIndex = 0;
        writeFixedText(path, 1024, "E:/cut.png");
        ui.runFrame();
        ASSERT_NE(shownText("You can apply ;)"), nullptr) << "the name and the file say image";

        const std::size_t logged = runtime.logLines().size();
        ui.click("Apply Texture", details);
        plugin.loadProblems->finish(); // the plugin's own decode of the file, off the frame thread
        ui.runFrame();
        const ShownText* status = shownText(reason);
        ASSERT_NE(status, nullptr);
        EXPECT_TRUE(isRed(status->color));
        EXPECT_EQ(shownText("You can apply ;)"), nullptr);
        EXPECT_EQ(std::vector<std::string>(runtime.logLines().begin() + static_cast<std::ptrdiff_t>(logged),
                                           runtime.logLines().end()),
                  (std::vector<std::string>{
                      ".png", "Image \"E:/cut.png\" draws nothing: the file ends before the image does"}));
        ui.runFrame();
        EXPECT_NE(shownText(reason), nullptr) << "it stays";

        writeFixedText(path, 1024, "E:/other.png");
        ui.runFrame();
        EXPECT_EQ(shownText(reason), nullptr);
        ASSERT_NE(shownText("You can apply ;)"), nullptr);
        EXPECT_TRUE(isGreen(shownText("You can apply ;)")->color));
    }
}

// The field holds 1023 characters; a longer path never gets in, so it is never cut.
TEST_F(TexturePathRow, APathOfTheFieldsFullLengthIsKeptWholeAndALongerOneRefused) {
    auto texture = addDirectly<CanvasDrawTexture>();
    plugin.selectedIndex = 0;
    writeFixedText(texture->texturePath, "E:/kept.png");
    ui.runFrame();
    ui.click("##texturepath", details);
    // A pasted path that does not fit is refused whole, never cut to a path of another file.
    for (const std::size_t length : {std::size_t{1024}, std::size_t{4000}}) {
        SCOPED_TRACE(length);
        ImGui::SetClipboardText(("E:/" + std::string(length - 3, 'p')).c_str());
        ImGui::GetIO().KeyCtrl = true;
        ui.pressKey(ImGuiKey_V);
        ImGui::GetIO().KeyCtrl = false;
        EXPECT_STREQ(texture->texturePath, "E:/kept.png");
    }

    const std::string typed = "/" + std::string(1007, 'x') + ".png"; // after "E:/kept.png": 1023 in all
    ui.type(typed);
    const std::string whole = "E:/kept.png" + typed;
    ASSERT_EQ(whole.size(), 1023u);
    EXPECT_EQ(std::string(texture->texturePath), whole);
    ui.type("yz");
    EXPECT_EQ(std::string(texture->texturePath), whole) << "further characters are refused, nothing is cut";
}
} // namespace

namespace {
// A reason wider than the room beside the path is cut with "..." and reads whole in a tooltip.
TEST_F(TexturePathRow, AReasonTooWideForThePaneIsCutAndShownWholeOnHover) {
    writeFile("words.png", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    ImGui::SetWindowSize(plugin.windowTitle.c_str(), ImVec2(820.0f, 607.0f)); // the smallest it gets
    auto texture = addDirectly<CanvasDrawTexture>();
    plugin.selectedIndex = 0;
    writeFixedText(texture->texturePath.chars(), 1024, "E:/words.png");
    ui.runFrame();
    ui.click("Apply Texture", details);
    plugin.loadProblems->finish();
    ui.runFrame();
    const std::string whole = "Can't load: not a PNG or JPEG image";
    const ShownText* cut = nullptr;
    for (const ShownText& shown : ui.lastFrame().texts)
        if (shown.text.rfind("Can't load: ", 0) == 0) cut = &shown;
    ASSERT_NE(cut, nullptr);
    EXPECT_TRUE(isRed(cut->color));
    ASSERT_NE(cut->text, whole) << "the pane is too narrow for the whole reason";
    ASSERT_GE(cut->text.size(), 3u);
    EXPECT_EQ(cut->text.substr(cut->text.size() - 3), "...");
    EXPECT_EQ(whole.rfind(cut->text.substr(0, cut->text.size() - 3), 0), 0u);

    const RecordedItem& field = item("##texturepath");
    hoverAt(ImVec2(field.max.x + 30.0f, (field.min.y + field.max.y) * 0.5f));
    EXPECT_NE(shownText(whole), nullptr) << "the tooltip holds the whole reason";
}

// The field holds 1023 characters: one that is full says the path typed is too long, as the rest
// of what was typed never reached it.
TEST_F(TexturePathRow, AFullPathFieldSaysThePathIsTooLong) {
    const std::string tooLong = "Too long: a path holds at most 1023 characters";
    for (const std::size_t typed : {std::size_t{1022}, std::size_t{1100}}) {
        SCOPED_TRACE(typed);
        plugin.canvasItems.clear();
        auto texture = addDirectly<CanvasDrawTexture>();
        plugin.selectedIndex = 0;
        ui.runFrame();
        ui.click("##texturepath");
        ui.type(std::string(typed, 'a'));
        ui.runFrame();
        const ShownText* status = shownText(tooLong);
        if (typed > 1022) {
            ASSERT_NE(status, nullptr);
            EXPECT_TRUE(isRed(status->color));
            EXPECT_EQ(std::string(texture->texturePath.chars()).size(), 1023u);
        } else {
            EXPECT_EQ(status, nullptr);
            EXPECT_NE(shownText("File doesn't exists !"), nullptr);
        }
    }
}
} // namespace
