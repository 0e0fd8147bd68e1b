/*
 * Draws nothing: each canvas call here becomes one line of text, appended to calls_ in the order
 * the calls arrive. The helpers at the top turn numbers, points, images, strings and flags into
 * text, so equal arguments give equal lines. Values are recorded as passed, with no clamping,
 * sorting or skipping of calls that would paint nothing. GetStringSize also returns a size, worked
 * out from the byte count without a font.
 */
#include "pluginsdk/RecordingCanvas.h"

#include <cmath>
#include <cstdio>

#include "pluginsdk/ImageWrapper.h"

namespace {
// Whole numbers print exactly at any size ("44", "2147483647"); fractions short ("0.9945").
std::string number(double value) {
    char text[48];
    // A whole value under 1e15 has at most 15 digits and a sign, well within the buffer. Larger
    // values, infinities and NaN fall to %g, which keeps six significant digits: 1e15 gives
    // "1e+15", and a float 0.1, widened to 0.100000001, gives "0.1".
    const bool whole = std::trunc(value) == value && std::fabs(value) < 1e15;
    std::snprintf(text, sizeof text, whole ? "%.0f" : "%g", value);
    return text;
}

std::string point(Vector2 p) {
    return "(" + number(p.x) + ", " + number(p.y) + ")";
}

std::string imageName(const ImageWrapper* image) {
    // A null image is written as a word rather than dereferenced, so a call without an image still
    // leaves its line.
    return image ? image->path() : "null";
}

// Quoted with \" \\ and \n escapes, so one call stays one unambiguous line.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // Only the backslash is added here; the next statement appends the character itself, so
        // a"b comes out as "a\"b".
        if (c == '"' || c == '\\') out += '\\';
        out += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return out + "\"";
}

std::string flag(bool value) {
    return value ? "true" : "false";
}
} // namespace

void RecordingCanvas::colorSet(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    // number takes a double, so a byte of 65 is written as "65" and not as the letter A.
    calls_.push_back("SetColor(" + number(r) + ", " + number(g) + ", " + number(b) + ", " + number(a) + ")");
}

void RecordingCanvas::positionSet(Vector2 position) {
    calls_.push_back("SetPosition(" + number(position.x) + ", " + number(position.y) + ")");
}

void RecordingCanvas::DrawString(const std::string& text, float xScale, float yScale, bool dropShadow,
                                 bool wrapText) {
    calls_.push_back("DrawString(" + quoted(text) + ", " + number(xScale) + ", " + number(yScale) + ", " +
                     flag(dropShadow) + ", " + flag(wrapText) + ")");
}

Vector2F RecordingCanvas::GetStringSize(const std::string& text, float xScale, float yScale) {
    calls_.push_back("GetStringSize(" + quoted(text) + ", " + number(xScale) + ", " + number(yScale) + ")");
    // Counts bytes, so a two-byte UTF-8 letter is two cells wide, and a newline adds width but no
    // height. "abc" at scales 2 and 1 measures 6 cellWidth by 1 cellHeight; empty text measures 0
    // by 0.
    return {static_cast<float>(text.size()) * cellWidth * xScale, text.empty() ? 0.0f : cellHeight * yScale};
}

void RecordingCanvas::DrawBox(Vector2 size) {
    calls_.push_back("DrawBox(" + number(size.x) + ", " + number(size.y) + ")");
}

void RecordingCanvas::FillBox(Vector2 size) {
    calls_.push_back("FillBox(" + number(size.x) + ", " + number(size.y) + ")");
}

void RecordingCanvas::DrawLine(Vector2 start, Vector2 end, float width) {
    calls_.push_back("DrawLine(" + point(start) + ", " + point(end) + ", " + number(width) + ")");
}

void RecordingCanvas::DrawRect(Vector2 start, Vector2 end) {
    // Corners stay in the order given, so the same rectangle drawn from its opposite corner gives
    // a different line.
    calls_.push_back("DrawRect(" + point(start) + ", " + point(end) + ")");
}

void RecordingCanvas::FillTriangle(Vector2 p1, Vector2 p2, Vector2 p3) {
    calls_.push_back("FillTriangle(" + point(p1) + ", " + point(p2) + ", " + point(p3) + ")");
}

void RecordingCanvas::DrawTexture(ImageWrapper* image, float scale) {
    calls_.push_back("DrawTexture(" + imageName(image) + ", " + number(scale) + ")");
}

void RecordingCanvas::DrawTile(ImageWrapper* image, float xl, float yl, float u, float v, float ul, float vl,
                               LinearColor tint, std::uint32_t tileOption, std::uint8_t blend) {
    calls_.push_back("DrawTile(" + imageName(image) + ", " + number(xl) + ", " + number(yl) + ", " +
                     number(u) + ", " + number(v) + ", " + number(ul) + ", " + number(vl) + ", (" +
                     number(tint.R) + ", " + number(tint.G) + ", " + number(tint.B) + ", " + number(tint.A) +
                     "), " + number(tileOption) + ", " + number(blend) + ")");
}

void RecordingCanvas::DrawRotatedTile(ImageWrapper* image, Rotator rotation, float xl, float yl, float u,
                                      float v, float ul, float vl, float pivotX, float pivotY) {
    // The angles are written as raw units and not reduced to one turn, so a yaw of 65536 stays
    // distinct from 0.
    calls_.push_back("DrawRotatedTile(" + imageName(image) + ", (" + number(rotation.Pitch) + ", " +
                     number(rotation.Yaw) + ", " + number(rotation.Roll) + "), " + number(xl) + ", " +
                     number(yl) + ", " + number(u) + ", " + number(v) + ", " + number(ul) + ", " +
                     number(vl) + ", " + number(pivotX) + ", " + number(pivotY) + ")");
}
