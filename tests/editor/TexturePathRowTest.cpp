#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Drawlet/FixedText.h"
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
        {"Texture", [](EditorFixture& f) { return f.addDirectly<CanvasDrawTexture>()->texturePath; }},
        {"Tile", [](EditorFixture& f) { return f.addDirectly<CanvasDrawTile>()->texturePath; }},
        {"Rotated Tile",
         [](EditorFixture& f) { return f.addDirectly<CanvasDrawRotatedTile>()->texturePath; }},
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

// The field holds the longest path a Windows program commonly meets.
TEST_F(TexturePathRow, APathOfTheFieldsFullLengthIsKeptWhole) {
    auto texture = addDirectly<CanvasDrawTexture>();
    plugin.selectedIndex = 0;
    ui.runFrame();
    ui.click("##texturepath", details);
    const std::string typed = "E:/" + std::string(1016, 'x') + ".png"; // 1023 characters
    ui.type(typed);
    EXPECT_EQ(std::string(texture->texturePath), typed);
    ui.type("yz");
    EXPECT_EQ(std::string(texture->texturePath), typed) << "further characters are refused, nothing is cut";
}
} // namespace
