#include <gtest/gtest.h>
#include <string>

#include "Drawlet/anchors/AnchorMoves.h"
#include "Drawlet/canvas/ItemKinds.h"

namespace {
constexpr Vector2 fullHd{1920, 1080};

struct SizeCase {
    const char* name;
    Vector2 to;
};
// 16:9 to 21:9, to 4:3-ish 5:4 and to 4K.
constexpr SizeCase targetSizes[] = {
    {"2560x1080", {2560, 1080}}, {"1280x1024", {1280, 1024}}, {"3840x2160", {3840, 2160}}};

std::string caseName(ScreenAnchor anchor, const SizeCase& size, AnchorScaling scaling) {
    return std::string(anchorKey(anchor)) + " to " + size.name + " " + scalingKey(scaling);
}

// A 60 x 30 box placed near its anchor on the full-HD canvas, 20 pixels in from its edges.
CanvasDrawBox boxNear(ScreenAnchor anchor) {
    CanvasDrawBox box;
    box.size = {60, 30};
    const Vector2 point = anchorPoint(anchor, fullHd);
    const int column = anchorColumn(anchor), row = anchorRow(anchor);
    box.position = {point.x + (column == 0   ? 20
                               : column == 1 ? -30
                                             : -80),
                    point.y + (row == 0   ? 20
                               : row == 1 ? -15
                                          : -50)};
    box.screenAnchor = anchor;
    return box;
}
} // namespace

// Every one of the nine points, on each size: the offset from the anchor is kept (pixels) or
// scaled by the heights' ratio with the sizes (height).
TEST(AnchorMoves, AnItemKeepsItsOffsetFromEachAnchorOnEverySize) {
    for (int place = 0; place < anchorPointCount; ++place)
        for (const SizeCase& size : targetSizes)
            for (const AnchorScaling scaling : {AnchorScaling::KeepPixels, AnchorScaling::ScreenHeight}) {
                const ScreenAnchor anchor = anchorAt(place % 3, place / 3);
                SCOPED_TRACE(caseName(anchor, size, scaling));
                CanvasDrawBox box = boxNear(anchor);
                const PlanePoint before = *anchorOffset(box, fullHd);
                ASSERT_TRUE(relayItem(box, fullHd, size.to, scaling));
                const double ratio =
                    scaling == AnchorScaling::ScreenHeight ? double(size.to.y) / fullHd.y : 1.0;
                const PlanePoint after = *anchorOffset(box, size.to);
                EXPECT_NEAR(after.x, before.x * ratio, 1.0);
                EXPECT_NEAR(after.y, before.y * ratio, 1.0);
                EXPECT_NEAR(box.size.x, 60 * ratio, 0.5);
                EXPECT_NEAR(box.size.y, 30 * ratio, 0.5);
                // Still on the screen, on the side it was anchored to.
                const HitArea bounds = anchorBounds(box, size.to);
                EXPECT_GE(bounds.left, 0.0);
                EXPECT_GE(bounds.top, 0.0);
                EXPECT_LE(bounds.right, size.to.x);
                EXPECT_LE(bounds.bottom, size.to.y);
            }
}

// Keeping pixels, a change of size and back leaves every item exactly where it was, however
// many times the window is resized.
TEST(AnchorMoves, KeepingPixelsAResizeAndBackIsExact) {
    for (int place = 0; place < anchorPointCount; ++place) {
        const ScreenAnchor anchor = anchorAt(place % 3, place / 3);
        CanvasDrawBox box = boxNear(anchor);
        const Vector2 start = box.position;
        Vector2 size = fullHd;
        for (const Vector2 next : {Vector2{1281, 721}, Vector2{2559, 1079}, Vector2{333, 241}, fullHd}) {
            relayItem(box, size, next, AnchorScaling::KeepPixels);
            size = next;
        }
        EXPECT_EQ(box.position, start) << anchorKey(anchor);
        EXPECT_EQ(box.size, (Vector2{60, 30})) << anchorKey(anchor);
    }
}

// Every movable point of every kind follows, and texts and images scale with the height.
TEST(AnchorMoves, EveryKindsPointsAndScalesFollow) {
    CanvasDrawLine line;
    line.start = {1800, 1000};
    line.end = {1900, 1060};
    line.screenAnchor = ScreenAnchor::BottomRight;
    relayItem(line, fullHd, {2560, 1440}, AnchorScaling::KeepPixels);
    EXPECT_EQ(line.start, (Vector2{2440, 1360}));
    EXPECT_EQ(line.end, (Vector2{2540, 1420}));

    CanvasDrawFillTriangle triangle;
    triangle.screenAnchor = ScreenAnchor::Right;
    const Vector2 p1 = triangle.p1;
    relayItem(triangle, fullHd, {2560, 1080}, AnchorScaling::KeepPixels);
    EXPECT_EQ(triangle.p1, (Vector2{p1.x + 640, p1.y}));

    CanvasDrawString text;
    text.position = {900, 40};
    text.screenAnchor = ScreenAnchor::Top;
    relayItem(text, fullHd, {3840, 2160}, AnchorScaling::ScreenHeight);
    EXPECT_EQ(text.xScale, 16.0f);
    EXPECT_EQ(text.yScale, 16.0f);
    EXPECT_EQ(text.position, (Vector2{1920 + (900 - 960) * 2, 80}));

    CanvasDrawRotatedTile tile;
    tile.position = {100, 900};
    tile.screenAnchor = ScreenAnchor::BottomLeft;
    relayItem(tile, fullHd, {1280, 720}, AnchorScaling::ScreenHeight);
    EXPECT_FLOAT_EQ(tile.xl, 200.0f * 720 / 1080);
    EXPECT_EQ(tile.position, (Vector2{67, 720 - 120}));
}

// Items without an anchor, and sizes not known, move nothing.
TEST(AnchorMoves, NothingMovesWithoutAnAnchorOrAKnownSize) {
    CanvasDrawBox plain;
    plain.position = {500, 500};
    EXPECT_FALSE(relayItem(plain, fullHd, {3840, 2160}, AnchorScaling::ScreenHeight));
    EXPECT_EQ(plain.position, (Vector2{500, 500}));
    EXPECT_EQ(plain.size, (Vector2{40, 40}));
    CanvasDrawBox anchored = boxNear(ScreenAnchor::BottomRight);
    const Vector2 at = anchored.position;
    EXPECT_FALSE(relayItem(anchored, {0, 0}, {3840, 2160}, AnchorScaling::KeepPixels));
    EXPECT_FALSE(relayItem(anchored, fullHd, {0, 0}, AnchorScaling::KeepPixels));
    EXPECT_EQ(anchored.position, at);
}

// The nearest point is the one nearest to the item's own matching point.
TEST(AnchorMoves, TheNearestAnchorMatchesTheBoundsPoint) {
    struct Case {
        HitArea bounds;
        ScreenAnchor expected;
    };
    const Case cases[] = {
        {{10, 10, 50, 50}, ScreenAnchor::TopLeft},
        {{1800, 1000, 1900, 1070}, ScreenAnchor::BottomRight},
        {{900, 500, 1020, 580}, ScreenAnchor::Centre},
        {{930, 5, 990, 30}, ScreenAnchor::Top},
        {{1850, 400, 1920, 700}, ScreenAnchor::Right},
        {{0, 1040, 300, 1080}, ScreenAnchor::BottomLeft},
        // A wide bar along the bottom: its middle is nearest the bottom's middle.
        {{200, 1000, 1720, 1060}, ScreenAnchor::Bottom},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nearestAnchor(c.bounds, fullHd), c.expected) << anchorKey(c.expected);
}

// A typed offset moves the item so its matching point lies there.
TEST(AnchorMoves, ATypedOffsetPlacesTheMatchingPoint) {
    CanvasDrawBox box = boxNear(ScreenAnchor::BottomRight);
    moveToOffset(box, {-10, -20}, fullHd);
    EXPECT_EQ(box.position, (Vector2{1920 - 10 - 60, 1080 - 20 - 30}));
    const PlanePoint offset = *anchorOffset(box, fullHd);
    EXPECT_EQ(offset.x, -10.0);
    EXPECT_EQ(offset.y, -20.0);
}
