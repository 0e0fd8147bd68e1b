#pragma once
// The plugin's handle to one frame's 2D canvas. Colour and position set here apply to the
// drawing calls that follow. A frame makes thousands of these calls, so they go straight to the
// target, inline; a handle made without a canvas holds one that draws nothing, so that no call
// asks first.

#include <cstdint>
#include <string>

#include "pluginsdk/Api.h"
#include "pluginsdk/ValueTypes.h"

#include "pluginsdk/CanvasTarget.h"

class ImageWrapper;

class PLUGINSDK_API CanvasWrapper {
  public:
    explicit CanvasWrapper(CanvasTarget* target) : target_(target ? target : &CanvasTarget::none()) {}

    // the canvas in pixels; (0, 0) without a canvas behind the handle
    Vector2 GetSize() { return target_->GetSize(); }
    void SetColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
        target_->SetColor(r, g, b, a);
    }
    void SetPosition(Vector2 position) { target_->SetPosition(position); }
    void DrawString(const std::string& text, float xScale = 1.0f, float yScale = 1.0f,
                    bool dropShadow = false, bool wrapText = false) {
        target_->DrawString(text, xScale, yScale, dropShadow, wrapText);
    }
    Vector2F GetStringSize(const std::string& text, float xScale = 1.0f, float yScale = 1.0f) {
        return target_->GetStringSize(text, xScale, yScale);
    }
    void DrawBox(Vector2 size) { target_->DrawBox(size); }
    void FillBox(Vector2 size) { target_->FillBox(size); }
    void DrawLine(Vector2 start, Vector2 end, float width = 1.0f) { target_->DrawLine(start, end, width); }
    void DrawRect(Vector2 start, Vector2 end) { target_->DrawRect(start, end); }
    void FillTriangle(Vector2 p1, Vector2 p2, Vector2 p3) { target_->FillTriangle(p1, p2, p3); }
    void DrawTexture(ImageWrapper* image, float scale) { target_->DrawTexture(image, scale); }
    void DrawTile(ImageWrapper* image, float xl, float yl, float u, float v, float ul, float vl,
                  LinearColor tint, std::uint32_t tileOption, std::uint8_t blend) {
        target_->DrawTile(image, xl, yl, u, v, ul, vl, tint, tileOption, blend);
    }
    void DrawRotatedTile(ImageWrapper* image, Rotator rotation, float xl, float yl, float u, float v,
                         float ul, float vl, float pivotX, float pivotY) {
        target_->DrawRotatedTile(image, rotation, xl, yl, u, v, ul, vl, pivotX, pivotY);
    }

  private:
    CanvasTarget* target_;
};
