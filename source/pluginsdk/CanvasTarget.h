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
    virtual Vector2 GetSize() = 0; // canvas pixels across and down
    virtual void SetColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) = 0;
    virtual void SetPosition(Vector2 position) = 0;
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
};
