#pragma once
// The plugin's handle to one frame's 2D canvas. Colour and position set here apply to the
// drawing calls that follow.

#include <cstdint>
#include <string>

#include "pluginsdk/Api.h"
#include "pluginsdk/ValueTypes.h"

class CanvasTarget;
class ImageWrapper;

class PLUGINSDK_API CanvasWrapper {
  public:
    explicit CanvasWrapper(CanvasTarget* target);

    Vector2 GetSize(); // the canvas in pixels; (0, 0) without a canvas behind the handle
    void SetColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    void SetPosition(Vector2 position);
    void DrawString(const std::string& text, float xScale = 1.0f, float yScale = 1.0f,
                    bool dropShadow = false, bool wrapText = false);
    Vector2F GetStringSize(const std::string& text, float xScale = 1.0f, float yScale = 1.0f);
    void DrawBox(Vector2 size);
    void FillBox(Vector2 size);
    void DrawLine(Vector2 start, Vector2 end, float width = 1.0f);
    void DrawRect(Vector2 start, Vector2 end);
    void FillTriangle(Vector2 p1, Vector2 p2, Vector2 p3);
    void DrawTexture(ImageWrapper* image, float scale);
    void DrawTile(ImageWrapper* image, float xl, float yl, float u, float v, float ul, float vl,
                  LinearColor tint, std::uint32_t tileOption, std::uint8_t blend);
    void DrawRotatedTile(ImageWrapper* image, Rotator rotation, float xl, float yl, float u, float v,
                         float ul, float vl, float pivotX, float pivotY);

  private:
    CanvasTarget* target_;
};
