#include "pluginsdk/ImDrawListCanvas.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <imgui_internal.h>
#include <string_view>
#include <utility>
#include <xmmintrin.h>

#include "pluginsdk/ImageWrapper.h"

namespace {
ImVec2 toVec(Vector2 p) {
    return {float(p.x), float(p.y)};
}

bool invisible(ImU32 color) {
    return (color & IM_COL32_A_MASK) == 0;
}

// A tint component as a byte; values outside 0..1 (NaN included) stop at the ends.
std::uint32_t tintByte(float value) {
    const float clamped = value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
    return static_cast<std::uint32_t>(clamped * 255.0f + 0.5f);
}

ImU32 tintColor(LinearColor tint) {
    return IM_COL32(tintByte(tint.R), tintByte(tint.G), tintByte(tint.B), tintByte(tint.A));
}

// A tint's bits as two words, read in the halves it is written in: a tint passed by value is
// written to memory as two 8-byte halves, and one 16-byte read across both would wait for them
// to reach the cache rather than take them as written.
std::array<std::uint64_t, 2> bitsOf(const LinearColor& tint) {
    std::array<std::uint64_t, 2> bits;
    std::memcpy(&bits[0], &tint.R, sizeof bits[0]);
    std::memcpy(&bits[1], &tint.B, sizeof bits[1]);
    return bits;
}

// A clip extent as whole pixels; an unbounded or inverted one stops at the int32 range.
std::int32_t pixelCount(float extent) {
    if (!(extent > 0.0f)) return 0;
    return extent < 2147483520.0f ? static_cast<std::int32_t>(extent) : 2147483520;
}

// Dear ImGui draws one text call into one stretch of 16-bit indices: four vertices a glyph must
// stay under 65536, so a call draws (and measures) at most this many bytes, cut between
// UTF-8 characters.
constexpr std::size_t maxTextBytes = 16000;

std::string_view cutText(const std::string& text) {
    std::size_t end = maxTextBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return std::string_view(text).substr(0, end);
}

// Every text is checked, few are cut: the cut stays out of the common path.
inline std::string_view drawableText(const std::string& text) {
    return text.size() <= maxTextBytes ? std::string_view(text) : cutText(text);
}

// Swaps x and y where mask is all ones, leaves them where it is zero.
void swapWhere(float& x, float& y, std::uint32_t mask) {
    std::uint32_t xBits;
    std::uint32_t yBits;
    std::memcpy(&xBits, &x, sizeof xBits);
    std::memcpy(&yBits, &y, sizeof yBits);
    const std::uint32_t differ = (xBits ^ yBits) & mask;
    xBits ^= differ;
    yBits ^= differ;
    std::memcpy(&x, &xBits, sizeof x);
    std::memcpy(&y, &yBits, sizeof y);
}

// The cosine and sine of a yaw (65536 per turn), without sin and cos for every tile every frame:
// the quarter turn a yaw falls in gives the signs and the order of the two, and any angle within a
// quarter is within an eighth of a turn of 0 or of the quarter's end. Within the eighth, a small
// table (2 KiB, which stays in the cache) holds every 32nd step, and the angle addition formulas
// add the rest, an angle under 0.003 rad whose sine and cosine two terms give to float precision.
// A full table of every step (64 KiB) left the cache between frames; series over the whole eighth
// made each tile wait on a long chain of multiplications.
struct Turn {
    float cosine;
    float sine;
};

constexpr std::uint32_t quarterSteps = 16384;
constexpr std::uint32_t stepsPerEntry = 32;
constexpr float radiansPerStep = float(IM_PI / 2.0 / quarterSteps);

struct EighthTurns {
    Turn entry[quarterSteps / 2 / stepsPerEntry + 1];
    EighthTurns() {
        for (std::uint32_t i = 0; i < std::size(entry); ++i) {
            const double angle = double(i * stepsPerEntry) * (IM_PI / 2.0 / quarterSteps);
            entry[i] = {float(std::cos(angle)), float(std::sin(angle))};
        }
    }
};

// Made when the library loads, so that a turn does not first ask whether it was made.
const EighthTurns eighthTurns;

float withSign(float value, std::uint32_t negative) { // negative: 0 or 1
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    bits ^= negative << 31;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Which quarter and which half of it a yaw falls in differs from one tile to the next as often as
// not, so the swaps and signs are worked out by bits rather than picked by branches.
Turn turnOf(std::int32_t yaw) {
    const std::uint32_t step = static_cast<std::uint32_t>(yaw) & 0xFFFF; // whole turns dropped
    const std::uint32_t quarter = step / quarterSteps;
    const std::uint32_t within = step % quarterSteps;
    // Past the eighth turn, the angle's sine is the cosine of what is left of the quarter.
    const std::uint32_t upperHalf = 0u - static_cast<std::uint32_t>(within > quarterSteps / 2);
    const std::uint32_t folded = within ^ ((within ^ (quarterSteps - within)) & upperHalf);
    const Turn near = eighthTurns.entry[folded / stepsPerEntry];
    const float rest = float(folded % stepsPerEntry) * radiansPerStep;
    const float rest2 = rest * rest;
    const float restCosine = 1.0f - 0.5f * rest2;
    const float restSine = rest - rest * rest2 * (1.0f / 6);
    float rising = near.sine * restCosine + near.cosine * restSine;
    float falling = near.cosine * restCosine - near.sine * restSine;
    swapWhere(rising, falling, upperHalf);
    // Quarters 1 and 3 swap the two; the cosine is negative in quarters 1 and 2, the sine in 2 and 3.
    swapWhere(rising, falling, 0u - (quarter & 1));
    return {withSign(falling, (quarter ^ (quarter >> 1)) & 1), withSign(rising, quarter >> 1)};
}

// A source rectangle in texels as texture coordinates: the four divisions side by side, as one.
struct TextureRect {
    ImVec2 min;
    ImVec2 max;
};

TextureRect textureRect(float u, float v, float ul, float vl, float width, float height) {
    alignas(16) TextureRect rect;
    _mm_store_ps(&rect.min.x,
                 _mm_div_ps(_mm_setr_ps(u, v, u + ul, v + vl), _mm_setr_ps(width, height, width, height)));
    return rect;
}

// std::floor without a library call per text: floats from 2^23 up are whole already.
float wholePixelBelow(float value) {
    if (!(std::fabs(value) < 8388608.0f)) return value; // whole, infinite or NaN
    const float whole = float(static_cast<std::int32_t>(value));
    return whole > value ? whole - 1.0f : whole;
}

// Filled shapes get their anti-aliased fringe on the outside only when wound clockwise on screen.
bool clockwise(ImVec2 a, ImVec2 b, ImVec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) >= 0.0f;
}
} // namespace

ImDrawListCanvas::ImDrawListCanvas(ImDrawList* drawList, TextureProvider textures)
    : list_(drawList), textures_(std::move(textures)) {}

// Upper bounds of the vertices one call adds: a glyph is a quad, outlines and lines carry an
// anti-aliased fringe.
constexpr std::size_t shapeVertices = 64;
constexpr std::size_t glyphVertices = 4;

// The private helpers are inline so that every drawing call can take them in: an exported
// member of a shared library is otherwise called through its symbol table entry. The paths few
// calls take are kept out of line instead, so that the common path stays short.
#if defined(__GNUC__) || defined(__clang__)
#define OUT_OF_LINE __attribute__((noinline))
#define RARE_PATH __attribute__((noinline, cold))
#else
#define OUT_OF_LINE
#define RARE_PATH
#endif

// With 16-bit indices one draw command reaches 65536 vertices, and only a renderer that honours
// vertex offsets lets Dear ImGui start another; without one Dear ImGui aborts the process. Past
// that point the canvas draws nothing more in this frame.
inline bool ImDrawListCanvas::hasRoomFor(std::size_t vertices) const {
    if (sizeof(ImDrawIdx) > 2 || (list_->Flags & ImDrawListFlags_AllowVtxOffset)) return true;
    return list_->_VtxCurrentIdx + vertices <= 0xFFFF;
}

// The clip rectangle in force, which a list keeps even when nothing was pushed on it.
Vector2 ImDrawListCanvas::GetSize() {
    const ImVec4& clip = list_->_CmdHeader.ClipRect;
    return {pixelCount(clip.z - clip.x), pixelCount(clip.w - clip.y)};
}

// The font draws at one size (the y scale); x is stretched afterwards about the origin. Out of
// line: most texts are drawn at equal scales.
OUT_OF_LINE void ImDrawListCanvas::renderStretched(const ImFont& font, std::string_view text, ImVec2 origin,
                                                   ImU32 color, float xScale, float yScale) {
    const float stretch = xScale / yScale;
    // Glyphs are culled against the clip rectangle before the stretch, so map its sides back.
    ImVec4 clip = list_->_CmdHeader.ClipRect;
    clip.x = origin.x + (clip.x - origin.x) / stretch;
    clip.z = origin.x + (clip.z - origin.x) / stretch;
    const int firstVertex = list_->VtxBuffer.Size;
    font.RenderText(list_, list_->_Data->FontSize * yScale, origin, color, clip, text.data(),
                    text.data() + text.size());
    ImDrawVert* const end = list_->VtxBuffer.Data + list_->VtxBuffer.Size;
    for (ImDrawVert* vertex = list_->VtxBuffer.Data + firstVertex; vertex != end; ++vertex)
        vertex->pos.x = origin.x + (vertex->pos.x - origin.x) * stretch;
}

// origin: whole pixels, as the font would round it down to them.
inline void ImDrawListCanvas::drawText(std::string_view text, ImVec2 origin, ImU32 color, float xScale,
                                       float yScale) {
    if (!hasRoomFor(glyphVertices * text.size())) return;
    const ImFont* font = list_->_Data->Font;
    const ImTextureID atlas = font->ContainerAtlas->TexID;
    const bool otherTexture = list_->_CmdHeader.TextureId != atlas;
    if (otherTexture) list_->PushTextureID(atlas);
    if (xScale == yScale) {
        const ImVec4 clip = list_->_CmdHeader.ClipRect;
        font->RenderText(list_, list_->_Data->FontSize * yScale, origin, color, clip, text.data(),
                         text.data() + text.size());
    } else {
        renderStretched(*font, text, origin, color, xScale, yScale);
    }
    if (otherTexture) list_->PopTextureID();
}

// A drop shadow is the text drawn first one font pixel down and right, black at the text's alpha.
// Out of line, so that the text's own drawing is the one taken in.
OUT_OF_LINE void ImDrawListCanvas::drawShadow(std::string_view text, ImVec2 at, float xScale, float yScale) {
    drawText(text, {wholePixelBelow(at.x + xScale), wholePixelBelow(at.y + yScale)},
             penColor() & IM_COL32_A_MASK, xScale, yScale);
}

void ImDrawListCanvas::DrawString(const std::string& text, float xScale, float yScale, bool dropShadow,
                                  bool /*wrapText*/) {
    if (text.empty() || invisible(penColor()) || list_->_Data->Font == nullptr) return;
    if (!(xScale > 0.0f) || !(yScale > 0.0f)) return;
    const std::string_view shown = drawableText(text);
    const ImVec2 at = position(); // whole pixels already
    if (dropShadow) drawShadow(shown, at, xScale, yScale);
    drawText(shown, at, penColor(), xScale, yScale);
}

Vector2F ImDrawListCanvas::GetStringSize(const std::string& text, float xScale, float yScale) {
    const ImFont* font = list_->_Data->Font;
    // A scale that draws nothing covers nothing.
    if (font == nullptr || !(xScale > 0.0f) || !(yScale > 0.0f)) return {};
    // Text size grows linearly with the font size, so measure once and scale each axis.
    const std::string_view shown = drawableText(text);
    const ImVec2 size =
        font->CalcTextSizeA(list_->_Data->FontSize, FLT_MAX, 0.0f, shown.data(), shown.data() + shown.size());
    return {size.x * xScale, size.y * yScale};
}

void ImDrawListCanvas::DrawBox(Vector2 size) {
    if (!hasRoomFor(shapeVertices)) return;
    const ImVec2 at = position();
    list_->AddRect(at, {at.x + float(size.x), at.y + float(size.y)}, penColor());
}

void ImDrawListCanvas::FillBox(Vector2 size) {
    if (!hasRoomFor(shapeVertices)) return;
    const ImVec2 at = position();
    list_->AddRectFilled(at, {at.x + float(size.x), at.y + float(size.y)}, penColor());
}

void ImDrawListCanvas::DrawLine(Vector2 start, Vector2 end, float width) {
    if (!hasRoomFor(shapeVertices)) return;
    list_->AddLine(toVec(start), toVec(end), penColor(), width);
}

void ImDrawListCanvas::DrawRect(Vector2 start, Vector2 end) {
    if (!hasRoomFor(shapeVertices)) return;
    const ImVec2 a = toVec(start);
    const ImVec2 b = toVec(end);
    list_->AddRect({ImMin(a.x, b.x), ImMin(a.y, b.y)}, {ImMax(a.x, b.x), ImMax(a.y, b.y)}, penColor());
}

void ImDrawListCanvas::FillTriangle(Vector2 p1, Vector2 p2, Vector2 p3) {
    if (!hasRoomFor(shapeVertices)) return;
    const ImVec2 a = toVec(p1);
    ImVec2 b = toVec(p2);
    ImVec2 c = toVec(p3);
    // The other two swapped by a mask rather than a branch: the winding is as likely to change
    // from one triangle to the next as not, which a branch would guess wrong half the time.
    const std::uint32_t swap = 0u - static_cast<std::uint32_t>(!clockwise(a, b, c));
    swapWhere(b.x, c.x, swap);
    swapWhere(b.y, c.y, swap);
    list_->AddTriangleFilled(a, b, c, penColor());
}

inline ImDrawListCanvas::Texture ImDrawListCanvas::textureOf(ImageWrapper* image) {
    if (image == nullptr || !hasRoomFor(shapeVertices)) return {nullptr, 0.0f, 0.0f};
    const ImageWrapper::Drawable& drawable = image->drawable();
    const float width = float(drawable.width);
    const float height = float(drawable.height);
    if (drawable.texture != 0) return {reinterpret_cast<ImTextureID>(drawable.texture), width, height};
    if (drawable.decoded && textures_) return {provideTexture(*image), width, height};
    return {nullptr, width, height};
}

// Once for each image, on its first draw: kept out of line, so that the drawing calls do not
// set their arguments aside for it on every call.
RARE_PATH ImTextureID ImDrawListCanvas::provideTexture(ImageWrapper& image) {
    return textures_(image);
}

void ImDrawListCanvas::DrawTexture(ImageWrapper* image, float scale) {
    const Texture texture = textureOf(image);
    if (texture.id == nullptr) return;
    const ImVec2 size{texture.width * scale, texture.height * scale};
    const ImVec2 at = position();
    list_->AddImage(texture.id, at, {at.x + size.x, at.y + size.y}, {0.0f, 0.0f}, {1.0f, 1.0f}, penColor());
}

// Tiles mostly share a tint (white, most often), so the last one's conversion is kept.
inline ImU32 ImDrawListCanvas::tileColor(LinearColor tint) {
    const std::array<std::uint64_t, 2> bits = bitsOf(tint);
    if (((bits[0] ^ lastTintBits_[0]) | (bits[1] ^ lastTintBits_[1])) != 0) {
        lastTintBits_ = bits;
        lastTintColor_ = tintColor(tint);
    }
    return lastTintColor_;
}

void ImDrawListCanvas::DrawTile(ImageWrapper* image, float xl, float yl, float u, float v, float ul, float vl,
                                LinearColor tint, std::uint32_t /*tileOption*/, std::uint8_t /*blend*/) {
    const Texture texture = textureOf(image);
    // Texels become texture coordinates through the image's size.
    if (texture.id == nullptr || !(texture.width > 0.0f) || !(texture.height > 0.0f)) return;
    const TextureRect source = textureRect(u, v, ul, vl, texture.width, texture.height);
    const ImVec2 at = position();
    list_->AddImage(texture.id, at, {at.x + xl, at.y + yl}, source.min, source.max, tileColor(tint));
}

void ImDrawListCanvas::DrawRotatedTile(ImageWrapper* image, Rotator rotation, float xl, float yl, float u,
                                       float v, float ul, float vl, float pivotX, float pivotY) {
    const Texture texture = textureOf(image);
    if (texture.id == nullptr || !(texture.width > 0.0f) || !(texture.height > 0.0f)) return;
    const auto [uvMin, uvMax] = textureRect(u, v, ul, vl, texture.width, texture.height);

    const auto [cosine, sine] = turnOf(rotation.Yaw);
    const ImVec2 at = position();
    const ImVec2 pivot{at.x + pivotX * xl, at.y + pivotY * yl};
    // The four corners of the unturned quad, (0, 0), (xl, 0), (xl, yl), (0, yl) from its top-left,
    // turned about the pivot side by side: x in one register, y in another.
    const __m128 dx =
        _mm_sub_ps(_mm_add_ps(_mm_set1_ps(at.x), _mm_setr_ps(0.0f, xl, xl, 0.0f)), _mm_set1_ps(pivot.x));
    const __m128 dy =
        _mm_sub_ps(_mm_add_ps(_mm_set1_ps(at.y), _mm_setr_ps(0.0f, 0.0f, yl, yl)), _mm_set1_ps(pivot.y));
    const __m128 c = _mm_set1_ps(cosine);
    const __m128 s = _mm_set1_ps(sine);
    const __m128 x = _mm_sub_ps(_mm_add_ps(_mm_set1_ps(pivot.x), _mm_mul_ps(dx, c)), _mm_mul_ps(dy, s));
    const __m128 y = _mm_add_ps(_mm_add_ps(_mm_set1_ps(pivot.y), _mm_mul_ps(dx, s)), _mm_mul_ps(dy, c));
    alignas(16) ImVec2 corner[4];
    _mm_store_ps(&corner[0].x, _mm_unpacklo_ps(x, y));
    _mm_store_ps(&corner[2].x, _mm_unpackhi_ps(x, y));
    list_->AddImageQuad(texture.id, corner[0], corner[1], corner[2], corner[3], uvMin, {uvMax.x, uvMin.y},
                        uvMax, {uvMin.x, uvMax.y}, penColor());
}
