#include <gtest/gtest.h>
#include <string>

#include "Drawlet/canvas/CanvasItems.h"

namespace {
TEST(CanvasItems, KindNamesAreTheDisplayNames) {
    EXPECT_STREQ(CanvasDrawString::kindName, "String");
    EXPECT_STREQ(CanvasDrawBox::kindName, "Box");
    EXPECT_STREQ(CanvasDrawFillBox::kindName, "Fill Box");
    EXPECT_STREQ(CanvasDrawLine::kindName, "Line");
    EXPECT_STREQ(CanvasDrawRect::kindName, "Rect");
    EXPECT_STREQ(CanvasDrawFillTriangle::kindName, "Fill triangle");
    EXPECT_STREQ(CanvasDrawTexture::kindName, "Texture");
    EXPECT_STREQ(CanvasDrawTile::kindName, "Tile");
    EXPECT_STREQ(CanvasDrawRotatedTile::kindName, "Rotated Tile");
}

void expectWhiteOpaque(const float (&color)[3], int opacity) {
    EXPECT_EQ(color[0], 1.0f);
    EXPECT_EQ(color[1], 1.0f);
    EXPECT_EQ(color[2], 1.0f);
    EXPECT_EQ(opacity, 255);
}

TEST(CanvasItems, NewItemsCarryTheirDefaults) {
    CanvasDrawString text;
    EXPECT_EQ(text.position, (Vector2{0, 0}));
    EXPECT_EQ(text.xScale, 8.0f);
    EXPECT_EQ(text.yScale, 8.0f);
    EXPECT_FALSE(text.dropShadow);
    EXPECT_FALSE(text.wrapText);
    EXPECT_FALSE(text.loadCvar);
    expectWhiteOpaque(text.color, text.opacity);
    EXPECT_EQ(text.displayText, "String");
    EXPECT_STREQ(text.text, "String");
    EXPECT_EQ(sizeof text.text, 100u);

    CanvasDrawBox box;
    CanvasDrawFillBox fillBox;
    EXPECT_EQ(box.position, (Vector2{0, 0}));
    EXPECT_EQ(box.size, (Vector2{40, 40}));
    EXPECT_EQ(fillBox.size, (Vector2{40, 40}));
    expectWhiteOpaque(box.color, box.opacity);
    expectWhiteOpaque(fillBox.color, fillBox.opacity);
    EXPECT_STREQ(box.name, "Box");
    EXPECT_STREQ(fillBox.name, "FillBox");

    CanvasDrawLine line;
    EXPECT_EQ(line.width, 1.0f);
    EXPECT_EQ(line.start, (Vector2{0, 0}));
    EXPECT_EQ(line.end, (Vector2{40, 40}));
    expectWhiteOpaque(line.color, line.opacity);
    EXPECT_STREQ(line.name, "Line");

    CanvasDrawRect rect;
    EXPECT_EQ(rect.start, (Vector2{0, 0}));
    EXPECT_EQ(rect.end, (Vector2{40, 40}));
    EXPECT_STREQ(rect.name, "Rect");

    CanvasDrawFillTriangle triangle;
    EXPECT_EQ(triangle.p1, (Vector2{100, 0}));
    EXPECT_EQ(triangle.p2, (Vector2{0, 175}));
    EXPECT_EQ(triangle.p3, (Vector2{200, 175}));
    expectWhiteOpaque(triangle.color, triangle.opacity);
    EXPECT_STREQ(triangle.name, "FillTriangle");

    CanvasDrawTexture texture;
    EXPECT_EQ(texture.image, nullptr);
    EXPECT_EQ(texture.scale, 1.0f);
    EXPECT_FALSE(texture.loaded);
    EXPECT_FALSE(texture.dimensionsUnknown);
    EXPECT_EQ(texture.dimensions, (Vector2F{10.0f, 10.0f}));
    EXPECT_STREQ(texture.texturePath, "");
    EXPECT_EQ(sizeof texture.texturePath.chars(), 1024u);
    EXPECT_STREQ(texture.name, "Texture");

    CanvasDrawTile tile;
    EXPECT_EQ(tile.xl, 200.0f);
    EXPECT_EQ(tile.yl, 150.0f);
    EXPECT_EQ(tile.u, 0.0f);
    EXPECT_EQ(tile.v, 0.0f);
    EXPECT_EQ(tile.ul, 300.0f);
    EXPECT_EQ(tile.vl, 200.0f);
    for (float component : tile.color)
        EXPECT_EQ(component, 1.0f);
    EXPECT_EQ(tile.tileOption, 1u);
    EXPECT_FALSE(tile.loaded);
    EXPECT_STREQ(tile.name, "Tile");

    CanvasDrawRotatedTile rotated;
    EXPECT_EQ(rotated.rotation.Pitch, 0);
    EXPECT_EQ(rotated.rotation.Yaw, 0);
    EXPECT_EQ(rotated.rotation.Roll, 0);
    EXPECT_EQ(rotated.xl, 200.0f);
    EXPECT_EQ(rotated.vl, 200.0f);
    EXPECT_EQ(rotated.anchorX, 0.0f);
    EXPECT_EQ(rotated.anchorY, 0.0f);
    EXPECT_EQ(rotated.markerSize, 10);
    expectWhiteOpaque(rotated.markerColor, rotated.markerOpacity);
    EXPECT_TRUE(rotated.drawMarker);
    EXPECT_STREQ(rotated.name, "RotatedTile");
}

TEST(CanvasItems, ACopySharesTheImageAndKeepsItAfterTheSourceIsGone) {
    auto source = std::make_unique<CanvasDrawTile>();
    source->image = std::make_shared<ImageWrapper>("C:/img/a.png");
    source->loaded = true;
    source->xl = 64.0f;
    std::weak_ptr<ImageWrapper> watch = source->image;

    CanvasDrawTile copy = *source;
    EXPECT_EQ(copy.image, source->image);
    EXPECT_EQ(copy.xl, 64.0f);
    EXPECT_TRUE(copy.loaded);

    std::unique_ptr<CanvasItem> asBase = std::move(source);
    asBase.reset(); // destroyed through the base, as the list does
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(copy.image->path(), "C:/img/a.png");
}
} // namespace
