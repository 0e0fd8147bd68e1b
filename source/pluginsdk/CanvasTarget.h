#pragma once
// Where a CanvasWrapper's calls go. The host draws into Dear ImGui's background draw list;
// tests and "gantry-host --trace" record the calls instead.

#include <cstdint>
#include <string>

#include "pluginsdk/Api.h"
#include "pluginsdk/ValueTypes.h"

class ImageWrapper;

class PLUGINSDK_API CanvasTarget {
  public:
    virtual ~CanvasTarget();

    // A canvas that draws nothing and measures nothing, (0, 0) in size: what a CanvasWrapper
    // made without a canvas draws on. One for each thread, as the pen is written.
    static CanvasTarget& none();

    // The colour and position the drawing calls that follow use. A frame sets them before
    // nearly every drawing call, thousands of times, so they are kept here and set inline; only
    // a target that keeps every call (a recorder) is told of each.
    void SetColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
        penColor_ =
            std::uint32_t{r} | std::uint32_t{g} << 8 | std::uint32_t{b} << 16 | std::uint32_t{a} << 24;
        if (seesPenCalls_) colorSet(r, g, b, a);
    }
    void SetPosition(Vector2 position) {
        // One 8-byte write: the drawing call reads the position as one, and a read that spans two
        // writes waits for both to reach the cache instead of taking them as they are written.
        penPosition_ = std::uint64_t{static_cast<std::uint32_t>(position.x)} |
                       std::uint64_t{static_cast<std::uint32_t>(position.y)} << 32;
        if (seesPenCalls_) positionSet(position);
    }

    virtual Vector2 GetSize() = 0; // canvas pixels across and down
    virtual void DrawString(const std::string& text, float xScale, float yScale, bool dropShadow,
                            bool wrapText) = 0;
    virtual Vector2F GetStringSize(const std::string& text, float xScale, float yScale) = 0;
    virtual void DrawBox(Vector2 size) = 0;
    virtual void FillBox(Vector2 size) = 0;
    virtual void DrawLine(Vector2 start, Vector2 end, float width) = 0;
    virtual void DrawRect(Vector2 start, Vector2 end) = 0;
    virtual void FillTriangle(Vector2 p1, Vector2 p2, Vector2 p3) = 0;
    virtual void DrawTexture(ImageWrapper* image, float scale) = 0;
    virtual void DrawTile(ImageWrapper* image, float xl, float yl, float u, float v, float ul, float vl,
                          LinearColor tint, std::uint32_t tileOption, std::uint8_t blend) = 0;
    virtual void DrawRotatedTile(ImageWrapper* image, Rotator rotation, float xl, float yl, float u, float v,
                                 float ul, float vl, float pivotX, float pivotY) = 0;

  protected:
    enum class PenCalls { Kept, Seen };
    explicit CanvasTarget(PenCalls penCalls = PenCalls::Kept) : seesPenCalls_(penCalls == PenCalls::Seen) {}

    // Red in the low byte, alpha in the high one (Dear ImGui's order); white until set.
    std::uint32_t penColor() const { return penColor_; }
    Vector2 penPosition() const { // (0, 0) until set
        return {static_cast<std::int32_t>(penPosition_ & 0xFFFFFFFF),
                static_cast<std::int32_t>(penPosition_ >> 32)};
    }

    // Told of every SetColor and SetPosition when the target was made with PenCalls::Seen.
    virtual void colorSet(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    virtual void positionSet(Vector2 position);

  private:
    std::uint32_t penColor_ = 0xFFFFFFFF;
    std::uint64_t penPosition_ = 0; // x in the low half, y in the high one
    bool seesPenCalls_;
};
