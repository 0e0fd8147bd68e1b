/*
 * Forwards each drawing and pen call to two canvases, so that one pass of drawing can reach the
 * screen and be recorded too. Drawing and pen calls reach the first target before the second, so
 * an exception from the first keeps the call from the second. What the caller gets back comes from
 * the first alone.
 */
#pragma once
// Sends every canvas call to two targets; measurements come from the first.

#include "pluginsdk/CanvasTarget.h"

// Holds no pen state of its own in the members here; each target is given the color and position
// and keeps up with them itself.
class TeeCanvas : public CanvasTarget {
  public:
    TeeCanvas(CanvasTarget& first, CanvasTarget& second)
        : CanvasTarget(PenCalls::Seen), first_(first), second_(second) {}

    // The second target is not asked, so its size may differ without affecting the caller.
    Vector2 GetSize() override { return first_.GetSize(); }
    void DrawString(const std::string& text, float xScale, float yScale, bool dropShadow,
                    bool wrapText) override {
        first_.DrawString(text, xScale, yScale, dropShadow, wrapText);
        second_.DrawString(text, xScale, yScale, dropShadow, wrapText);
    }
    Vector2F GetStringSize(const std::string& text, float xScale, float yScale) override {
        // Called for its effect on the second target, such as recording the call; its result is
        // dropped so that layout follows the first.
        second_.GetStringSize(text, xScale, yScale);
        return first_.GetStringSize(text, xScale, yScale);
    }
    void DrawBox(Vector2 size) override {
        first_.DrawBox(size);
        second_.DrawBox(size);
    }
    void FillBox(Vector2 size) override {
        first_.FillBox(size);
        second_.FillBox(size);
    }
    void DrawLine(Vector2 start, Vector2 end, float width) override {
        first_.DrawLine(start, end, width);
        second_.DrawLine(start, end, width);
    }
    void DrawRect(Vector2 start, Vector2 end) override {
        first_.DrawRect(start, end);
        second_.DrawRect(start, end);
    }
    void FillTriangle(Vector2 p1, Vector2 p2, Vector2 p3) override {
        first_.FillTriangle(p1, p2, p3);
        second_.FillTriangle(p1, p2, p3);
    }
    void DrawTexture(ImageWrapper* image, float scale) override {
        first_.DrawTexture(image, scale);
        second_.DrawTexture(image, scale);
    }
    void DrawTile(ImageWrapper* image, float xl, float yl, float u, float v, float ul, float vl,
                  LinearColor tint, std::uint32_t tileOption, std::uint8_t blend) override {
        first_.DrawTile(image, xl, yl, u, v, ul, vl, tint, tileOption, blend);
        second_.DrawTile(image, xl, yl, u, v, ul, vl, tint, tileOption, blend);
    }
    void DrawRotatedTile(ImageWrapper* image, Rotator rotation, float xl, float yl, float u, float v,
                         float ul, float vl, float pivotX, float pivotY) override {
        first_.DrawRotatedTile(image, rotation, xl, yl, u, v, ul, vl, pivotX, pivotY);
        second_.DrawRotatedTile(image, rotation, xl, yl, u, v, ul, vl, pivotX, pivotY);
    }

  private:
    // Hands the change on through the targets' public setters rather than their own hooks, so each
    // target goes through its usual path.
    void colorSet(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) override {
        first_.SetColor(r, g, b, a);
        second_.SetColor(r, g, b, a);
    }
    void positionSet(Vector2 position) override {
        first_.SetPosition(position);
        second_.SetPosition(position);
    }

    // Plain references, not owned: both targets must outlive this object.
    CanvasTarget& first_;
    CanvasTarget& second_;
};
