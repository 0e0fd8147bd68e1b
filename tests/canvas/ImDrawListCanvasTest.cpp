/*
 * Draws through ImDrawListCanvas into a real Dear ImGui draw list and inspects the vertices,
 * colours and textures that end up there, with no renderer behind it. The fixture opens a frame
 * for each test and closes it afterwards; added() runs some drawing and returns just the vertices
 * it produced, which boundsOf and expectCorners then examine. Image tests write a small PNG, load
 * it through ImageWrapper and give it a texture id by hand or through the canvas's provider. The
 * last two tests push against the limits of 16-bit vertex indices.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <imgui.h>
#include <limits>
#include <png.h>
#include <string>
#include <vector>

#include "images/ImageWriters.h"
#include "pluginsdk/ImDrawListCanvas.h"
#include "pluginsdk/ImageWrapper.h"

namespace {
// Texture ids that are only compared, as nothing here is rendered. The two differ so that
// lastTexture() can tell text, which uses the font atlas, from an image.
const auto atlasTexture = reinterpret_cast<ImTextureID>(std::uintptr_t{0xA71A5});
constexpr std::uintptr_t imageTexture = 0x1234;

// A w x h RGBA image file, every pixel opaque grey.
std::string writeGreyPng(const std::string& name, int width, int height) {
    // The callers each pass a different name, so tests running side by side do not write over one
    // another's image.
    const std::string path = testing::TempDir() + name;
    writePng(path, width, height, PngLayout{},
             std::vector<unsigned char>(std::size_t(width) * height * 4, 128));
    return path;
}

// Starts inside out, so the first vertex replaces both corners. With no vertices it stays that
// way, min above max, and callers have to rule out an empty list themselves.
struct Bounds {
    ImVec2 min{1e9f, 1e9f};
    ImVec2 max{-1e9f, -1e9f};
};

// A real Dear ImGui frame; the canvas draws into its background list.
class ImDrawListCanvasTest : public ::testing::Test {
  protected:
    ImGuiContext* context = nullptr;
    ImDrawList* list = nullptr;

    // The order matters: the IO settings need a context, NewFrame needs a built font atlas and a
    // display size, and the background list can be fetched only once the frame has begun.
    void SetUp() override {
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr; // parallel runs must not share an imgui.ini
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        // Asking for the pixels is what builds the font atlas; the pixels themselves are not used.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        io.Fonts->SetTexID(atlasTexture);
        io.DisplaySize = {800.0f, 600.0f};
        io.DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        list = ImGui::GetBackgroundDrawList();
    }

    // The frame must still be open here, so a test that ends it has to start another. The list
    // belongs to the context and goes with it.
    void TearDown() override {
        ImGui::EndFrame();
        ImGui::DestroyContext(context);
    }

    // The vertices added by `draw`.
    template <class Draw> std::vector<ImDrawVert> added(Draw draw) {
        // Remembered as an index and not as a pointer, because drawing may grow the buffer and
        // move its vertices. The result is a copy for the same reason: later drawing cannot
        // invalidate it.
        const int first = list->VtxBuffer.Size;
        draw();
        return std::vector<ImDrawVert>(list->VtxBuffer.Data + first,
                                       list->VtxBuffer.Data + list->VtxBuffer.Size);
    }

    // The texture of the draw command holding the newest triangles.
    ImTextureID lastTexture() const {
        // Searches backwards past empty commands, since Dear ImGui can leave a command without
        // triangles open at the end after a change of texture or clip rectangle.
        for (int i = list->CmdBuffer.Size - 1; i >= 0; --i)
            if (list->CmdBuffer[i].ElemCount > 0) return list->CmdBuffer[i].TextureId;
        return nullptr;
    }
};

Bounds boundsOf(const std::vector<ImDrawVert>& vertices) {
    Bounds bounds;
    for (const auto& vertex : vertices) {
        bounds.min = {std::min(bounds.min.x, vertex.pos.x), std::min(bounds.min.y, vertex.pos.y)};
        bounds.max = {std::max(bounds.max.x, vertex.pos.x), std::max(bounds.max.y, vertex.pos.y)};
    }
    return bounds;
}

// Compares in order, so the vertices must start at the same corner and run the same way round. A
// failed ASSERT leaves this helper only; the calling test carries on.
void expectCorners(const std::vector<ImDrawVert>& vertices, const std::vector<ImVec2>& corners) {
    ASSERT_EQ(vertices.size(), corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        EXPECT_NEAR(vertices[i].pos.x, corners[i].x, 1e-3f) << "corner " << i;
        EXPECT_NEAR(vertices[i].pos.y, corners[i].y, 1e-3f) << "corner " << i;
    }
}

// The background list covers the display, so the canvas is the display's size; a list that was
// never given a clip rectangle reports no area rather than reading an empty clip stack.
TEST_F(ImDrawListCanvasTest, TheCanvasIsAsLargeAsTheDisplay) {
    EXPECT_EQ(ImDrawListCanvas(list).GetSize(), (Vector2{800, 600}));
    ImGui::EndFrame();
    // The new size takes effect with NewFrame, which is why the frame is ended first and the list
    // is fetched again afterwards.
    ImGui::GetIO().DisplaySize = {2560.0f, 1440.0f};
    ImGui::NewFrame();
    EXPECT_EQ(ImDrawListCanvas(ImGui::GetBackgroundDrawList()).GetSize(), (Vector2{2560, 1440}));

    ImDrawList bare(ImGui::GetDrawListSharedData());
    EXPECT_EQ(ImDrawListCanvas(&bare).GetSize(), (Vector2{0, 0}));
}

TEST_F(ImDrawListCanvasTest, BoxesSitAtThePositionInTheColour) {
    ImDrawListCanvas canvas(list);
    canvas.SetColor(10, 20, 30, 40);
    canvas.SetPosition({10, 20});
    const auto filled = added([&] { canvas.FillBox({30, 40}); });
    // Clockwise from the top left: 10 + 30 = 40 and 20 + 40 = 60 give the far corner.
    expectCorners(filled, {{10, 20}, {40, 20}, {40, 60}, {10, 60}});
    EXPECT_EQ(filled[0].col, IM_COL32(10, 20, 30, 40));

    // The outline runs along the filled area's edges, its anti-aliased fringe at most a pixel
    // beyond them, centred on the same rectangle.
    const Bounds outline = boundsOf(added([&] { canvas.DrawBox({30, 40}); }));
    EXPECT_NEAR(outline.min.x, 10.0f, 1.01f);
    EXPECT_NEAR(outline.max.x, 40.0f, 1.01f);
    EXPECT_NEAR(outline.min.y, 20.0f, 1.01f);
    EXPECT_NEAR(outline.max.y, 60.0f, 1.01f);
    // The sum of two opposite edges is twice the centre, 10 + 40 = 50 and 20 + 60 = 80, so an
    // outline shifted to one side fails even if each edge is within its pixel.
    EXPECT_NEAR(outline.min.x + outline.max.x, 50.0f, 0.01f);
    EXPECT_NEAR(outline.min.y + outline.max.y, 80.0f, 0.01f);
    EXPECT_EQ(boundsOf(added([&] {
                  canvas.DrawRect({40, 60}, {10, 20});
              })).max.x,
              outline.max.x)
        << "either corner order";
}

TEST_F(ImDrawListCanvasTest, TrianglesOfEitherWindingKeepTheirFringeOutside) {
    ImDrawListCanvas canvas(list);
    // Dear ImGui puts the anti-aliased fringe on the side that the order of the points implies, so
    // one of the two orders would get it inside the shape if the points were passed on unchanged.
    for (const bool clockwise : {true, false}) {
        SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
        const auto vertices = added([&] {
            if (clockwise) {
                canvas.FillTriangle({100, 0}, {200, 175}, {0, 175});
            } else {
                canvas.FillTriangle({100, 0}, {0, 175}, {200, 175});
            }
        });
        std::vector<ImDrawVert> opaque;
        std::vector<ImDrawVert> fringe;
        // Vertices with alpha 0 form the outer rim of the fringe, where the colour fades out; the
        // others belong to the solid part.
        for (const auto& vertex : vertices)
            ((vertex.col & IM_COL32_A_MASK) ? opaque : fringe).push_back(vertex);
        // Both groups must have members, as the bounds of an empty one would be inside out and
        // make the comparisons below meaningless.
        ASSERT_FALSE(opaque.empty());
        ASSERT_FALSE(fringe.empty());
        EXPECT_GT(boundsOf(fringe).max.x, boundsOf(opaque).max.x);
        EXPECT_LT(boundsOf(fringe).min.x, boundsOf(opaque).min.x);
    }
}

TEST_F(ImDrawListCanvasTest, TextCoversWhatItsMeasureSays) {
    ImDrawListCanvas canvas(list);
    const std::string text = "Hello, Drawlet";
    for (const auto& [xScale, yScale] : {std::pair{1.0f, 1.0f}, {3.0f, 1.0f}, {1.0f, 3.0f}, {2.5f, 2.0f}}) {
        SCOPED_TRACE(testing::Message() << "scales " << xScale << " x " << yScale);
        canvas.SetPosition({50, 70});
        const Vector2F size = canvas.GetStringSize(text, xScale, yScale);
        EXPECT_FLOAT_EQ(size.y, ImGui::GetFontSize() * yScale);
        const Bounds covered =
            boundsOf(added([&] { canvas.DrawString(text, xScale, yScale, false, false); }));
        EXPECT_GE(covered.min.x, 50.0f);
        EXPECT_GE(covered.min.y, 70.0f);
        EXPECT_LE(covered.max.x, 50.0f + size.x + 0.01f);
        EXPECT_LE(covered.max.y, 70.0f + size.y + 0.01f);
        // The checks before this only stop the text from overrunning its measure. This one stops
        // the measure from being far too wide, leaving a tenth for the blank space around the
        // glyphs.
        EXPECT_GE(covered.max.x - covered.min.x, 0.9f * size.x);
    }
    EXPECT_EQ(lastTexture(), atlasTexture);

    // A scale of zero or less gives no text: the measure is zero on both axes even if only one
    // scale is bad, and neither the glyphs nor their shadow add vertices.
    for (const float scale : {0.0f, -2.0f}) {
        EXPECT_EQ(canvas.GetStringSize(text, scale, 1.0f), (Vector2F{0.0f, 0.0f}));
        EXPECT_TRUE(added([&] { canvas.DrawString(text, 1.0f, scale, true, false); }).empty());
    }
}

TEST_F(ImDrawListCanvasTest, ADropShadowIsTheTextInBlackOneFontPixelFurther) {
    ImDrawListCanvas canvas(list);
    canvas.SetColor(255, 255, 0, 200);
    canvas.SetPosition({10, 10});
    const auto plain = added([&] { canvas.DrawString("Ab", 2.0f, 3.0f, false, false); });
    const auto shadowed = added([&] { canvas.DrawString("Ab", 2.0f, 3.0f, true, false); });
    // The shadow's vertices come first and the text's after them, so the text is painted on top.
    // One font pixel is 2 x 3 at these scales, and the shadow takes over the text's alpha of 200.
    ASSERT_EQ(shadowed.size(), 2 * plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(shadowed[i].col, IM_COL32(0, 0, 0, 200));
        EXPECT_FLOAT_EQ(shadowed[i].pos.x, plain[i].pos.x + 2.0f);
        EXPECT_FLOAT_EQ(shadowed[i].pos.y, plain[i].pos.y + 3.0f);
        EXPECT_EQ(shadowed[plain.size() + i].col, IM_COL32(255, 255, 0, 200));
    }
}

TEST_F(ImDrawListCanvasTest, ATileMapsItsTexelsToTextureCoordinatesWithAClampedTint) {
    ImageWrapper image(writeGreyPng("tile.png", 4, 2));
    ASSERT_TRUE(image.isDecoded()) << image.error();
    image.setTexture(imageTexture, nullptr);
    ImDrawListCanvas canvas(list);
    canvas.SetPosition({5, 6});
    const auto vertices = added([&] {
        // The arguments cut 2 x 1 texels at (1, 0) out of a 4 x 2 image: u runs from 1/4 to 3/4
        // and v from 0 to 1/2. The tint is clamped and rounded to the nearest byte: 2.0 gives 255,
        // 0.5 gives 128 and -1.0 gives 0.
        canvas.DrawTile(&image, 20, 10, 1, 0, 2, 1, LinearColor{2.0f, 0.5f, -1.0f, 1.0f}, 1, 1);
    });
    expectCorners(vertices, {{5, 6}, {25, 6}, {25, 16}, {5, 16}});
    EXPECT_EQ(vertices[0].uv.x, 0.25f);
    EXPECT_EQ(vertices[0].uv.y, 0.0f);
    EXPECT_EQ(vertices[2].uv.x, 0.75f);
    EXPECT_EQ(vertices[2].uv.y, 0.5f);
    EXPECT_EQ(vertices[0].col, IM_COL32(255, 128, 0, 255));
    EXPECT_EQ(lastTexture(), reinterpret_cast<ImTextureID>(imageTexture));
}

// The canvas keeps the last tint's conversion; each call still gets its own tint, a return to
// an earlier one included. A clear tint (what the canvas starts from) draws nothing.
TEST_F(ImDrawListCanvasTest, EachTileGetsItsOwnTint) {
    ImageWrapper image(writeGreyPng("tints.png", 4, 2));
    image.setTexture(imageTexture, nullptr);
    ImDrawListCanvas canvas(list);
    // The order of the rows is part of the test, as each is converted right after the one above
    // it: an equal tint, one that differs in a single component, one that differs in alpha only,
    // and negative zero before zero.
    const struct {
        LinearColor tint;
        ImU32 color;
    } cases[] = {
        {{0.0f, 0.0f, 0.0f, 0.0f}, IM_COL32(0, 0, 0, 0)},
        {{1.0f, 1.0f, 1.0f, 1.0f}, IM_COL32(255, 255, 255, 255)},
        {{1.0f, 1.0f, 1.0f, 1.0f}, IM_COL32(255, 255, 255, 255)},
        {{1.0f, 0.0f, 1.0f, 1.0f}, IM_COL32(255, 0, 255, 255)},
        {{1.0f, 0.0f, 1.0f, 0.5f}, IM_COL32(255, 0, 255, 128)},
        {{1.0f, 1.0f, 1.0f, 1.0f}, IM_COL32(255, 255, 255, 255)},
        {{-0.0f, 0.0f, 0.0f, 1.0f}, IM_COL32(0, 0, 0, 255)},
        {{0.0f, 0.0f, 0.0f, 1.0f}, IM_COL32(0, 0, 0, 255)},
    };
    for (const auto& each : cases) {
        const auto vertices = added([&] { canvas.DrawTile(&image, 20, 10, 0, 0, 4, 2, each.tint, 1, 1); });
        // Only the fully clear tint packs to 0 and leaves no vertices; black with alpha 255 is not
        // 0 and still gives four.
        ASSERT_EQ(vertices.size(), each.color == 0 ? 0u : 4u);
        for (const ImDrawVert& vertex : vertices)
            EXPECT_EQ(vertex.col, each.color);
    }
}

TEST_F(ImDrawListCanvasTest, ARotatedTileTurnsAboutItsAnchor) {
    ImageWrapper image(writeGreyPng("rotated.png", 4, 2));
    image.setTexture(imageTexture, nullptr);
    ImDrawListCanvas canvas(list);
    canvas.SetPosition({100, 100});

    // A quarter turn about the top-left corner, then about the centre (200, 150).
    const auto aboutCorner = added([&] {
        canvas.DrawRotatedTile(&image, {0, 16384, 0}, 200, 100, 0, 0, 4, 2, 0, 0);
    });
    // With y pointing down, a quarter turn takes (x, y) to (-y, x): the top-right corner at offset
    // (200, 0) goes to (0, 200), which is (100, 300).
    expectCorners(aboutCorner, {{100, 100}, {100, 300}, {0, 300}, {0, 100}});
    const auto aboutCentre = added([&] {
        canvas.DrawRotatedTile(&image, {0, 16384, 0}, 200, 100, 0, 0, 4, 2, 0.5f, 0.5f);
    });
    // About the centre the top-left corner has the offset (-100, -50), which turns into (50, -100)
    // and lands on (250, 50). The texture coordinates below stay with their corners, so the image
    // turns along with the tile.
    expectCorners(aboutCentre, {{250, 50}, {250, 250}, {150, 250}, {150, 50}});
    EXPECT_EQ(aboutCentre[0].uv.x, 0.0f);
    EXPECT_EQ(aboutCentre[1].uv.x, 1.0f);
    EXPECT_EQ(aboutCentre[2].uv.y, 1.0f);
}

// The turn comes from the quarter and eighth turn symmetries and a small table, not from sin and
// cos per call: every eighth of a turn, its edges, whole extra turns and negative yaws must land
// where the angle says.
TEST_F(ImDrawListCanvasTest, EveryYawTurnsTheTileByItsAngle) {
    ImageWrapper image(writeGreyPng("turns.png", 4, 2));
    image.setTexture(imageTexture, nullptr);
    ImDrawListCanvas canvas(list);
    canvas.SetPosition({100, 100});
    const std::int32_t yaws[] = {0,
                                 1,
                                 8192,
                                 16383,
                                 16384,
                                 16385,
                                 30000,
                                 32768,
                                 49151,
                                 49152,
                                 65535,
                                 65536 + 8192,
                                 -1,
                                 -16384,
                                 -40000,
                                 123456,
                                 std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()};
    std::vector<std::int32_t> sweep(std::begin(yaws), std::end(yaws));
    // The range covers a little more than one full turn each way. The step is odd, so it shares no
    // factor with the 8192 units of an eighth and the samples fall on different offsets in each
    // one.
    for (std::int32_t yaw = -70001; yaw < 70000; yaw += 97) // every eighth of a turn, at many offsets
        sweep.push_back(yaw);
    for (const std::int32_t yaw : sweep) {
        SCOPED_TRACE(yaw);
        // Worked out in double because the extreme yaws are thousands of turns, where a float
        // would lose units of the angle.
        const double angle = double(yaw) * (2.0 * 3.14159265358979323846 / 65536.0);
        const float c = float(std::cos(angle));
        const float s = float(std::sin(angle));
        const auto turned = added([&] {
            canvas.DrawRotatedTile(&image, {0, yaw, 0}, 200, 100, 0, 0, 4, 2, 0, 0);
        });
        // The plain rotation of the offsets (0, 0), (200, 0), (200, 100) and (0, 100): x * c - y *
        // s across and x * s + y * c down, from the corner at (100, 100).
        expectCorners(turned, {{100, 100},
                               {100 + 200 * c, 100 + 200 * s},
                               {100 + 200 * c - 100 * s, 100 + 200 * s + 100 * c},
                               {100 - 100 * s, 100 + 100 * c}});
    }
}

TEST_F(ImDrawListCanvasTest, TheProviderGivesADecodedImageItsTextureOnce) {
    ImageWrapper image(writeGreyPng("whole.png", 4, 2));
    int asked = 0;
    // The provider stores the id in the image as well as returning it, and that is why the second
    // draw no longer has to ask.
    ImDrawListCanvas canvas(list, [&](ImageWrapper& needing) -> ImTextureID {
        ++asked;
        needing.setTexture(imageTexture, nullptr);
        return reinterpret_cast<ImTextureID>(imageTexture);
    });
    canvas.SetPosition({10, 10});
    // The whole 4 x 2 image at 2.5 covers 10 x 5, so the far corner is (20, 15).
    expectCorners(added([&] { canvas.DrawTexture(&image, 2.5f); }), {{10, 10}, {20, 10}, {20, 15}, {10, 15}});
    added([&] { canvas.DrawTexture(&image, 1.0f); });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(lastTexture(), reinterpret_cast<ImTextureID>(imageTexture));
}

TEST_F(ImDrawListCanvasTest, AnImageWithoutATextureDrawsNothing) {
    ImageWrapper decoded(writeGreyPng("plain.png", 4, 2));
    ImageWrapper missing(testing::TempDir() + "no-such-file.png");
    ImDrawListCanvas withoutProvider(list);
    ImDrawListCanvas refusing(list, [](ImageWrapper&) -> ImTextureID { return nullptr; });
    // Six combinations: no provider or one that returns null, each with a decoded image, a file
    // that does not exist and a null pointer. All three draw calls have to leave the list
    // unchanged for each.
    for (ImDrawListCanvas* canvas : {&withoutProvider, &refusing}) {
        for (ImageWrapper* image : {&decoded, &missing, static_cast<ImageWrapper*>(nullptr)}) {
            EXPECT_TRUE(added([&] {
                            canvas->DrawTexture(image, 1.0f);
                            canvas->DrawTile(image, 20, 10, 0, 0, 4, 2, LinearColor{1, 1, 1, 1}, 1, 1);
                            canvas->DrawRotatedTile(image, {0, 100, 0}, 20, 10, 0, 0, 4, 2, 0, 0);
                        }).empty());
        }
    }
}
// Without a renderer that honours vertex offsets (no backend flag here) Dear ImGui aborts once one
// list passes 65536 vertices; the canvas stops drawing before that instead.
TEST_F(ImDrawListCanvasTest, ACanvasFullOfItemsStopsBeforeTheDrawListOverflows) {
    ASSERT_FALSE(list->Flags & ImDrawListFlags_AllowVtxOffset);
    ImDrawListCanvas canvas(list);
    // A round asks for one box and four glyphs drawn twice, 4 + 32 = 36 vertices, so the limit is
    // reached after roughly 1820 of the 20000 rounds and the rest must add nothing harmful. The
    // positions stay on the display, so the items are not clipped away.
    for (int i = 0; i < 20000; ++i) {
        canvas.SetPosition({i % 700, i % 500});
        canvas.FillBox({10, 10});
        canvas.DrawString("text", 1.0f, 1.0f, true, false);
    }
    // The lower limit shows that the canvas uses most of the available room and does not give up
    // early.
    EXPECT_GT(list->VtxBuffer.Size, 60000);
    EXPECT_LE(list->VtxBuffer.Size, 0xFFFF);
}
// One text call cannot be split over draw commands, so however long a console variable's value
// gets, a call draws and measures a prefix that fits 16-bit indices, cut between characters.
TEST_F(ImDrawListCanvasTest, AVeryLongTextIsDrawnAndMeasuredUpToWhatOneCallCanHold) {
    list->Flags |= ImDrawListFlags_AllowVtxOffset; // as under a renderer with vertex offsets
    ImDrawListCanvas canvas(list);
    // 21000 characters at 4 vertices each would need 84000. The two-byte character takes up bytes
    // 15999 and 16000, so a cut at 16000 bytes would split it; dropping it whole leaves 15999
    // glyphs, or 63996 vertices.
    const std::string longText = std::string(15999, 'W') + "\xC3\xA9" + std::string(5000, 'W');
    // The tiny x scale keeps the long line within the display, since glyphs beyond the clip
    // rectangle would be skipped and not counted.
    const std::vector<ImDrawVert> vertices =
        added([&] { canvas.DrawString(longText, 0.005f, 1.0f, false, false); });
    EXPECT_GT(vertices.size(), 60000u);
    EXPECT_LT(vertices.size(), 65536u);
    const Vector2F measured = canvas.GetStringSize(longText, 1.0f, 1.0f);
    const Vector2F prefix = canvas.GetStringSize(std::string(15999, 'W'), 1.0f, 1.0f);
    EXPECT_EQ(measured.x, prefix.x) << "the two-byte character that straddles the cut is left out whole";
}
} // namespace
