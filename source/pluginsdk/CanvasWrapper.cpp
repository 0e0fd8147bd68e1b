/*
 * Passes canvas calls on to a CanvasTarget held by plain pointer. Each forwarding method tests the
 * pointer first: without a target, drawing and pen calls do nothing and measuring calls return
 * zeros. Colour and position are stored in the target and not in the handle, so copies of a handle
 * share one pen.
 */
#include "pluginsdk/CanvasWrapper.h"

#include "pluginsdk/CanvasTarget.h"

CanvasTarget::~CanvasTarget() = default;

// The target is borrowed, not owned, and has to outlive the handle and its copies.
CanvasWrapper::CanvasWrapper(CanvasTarget* target) : target_(target) {}

Vector2 CanvasWrapper::GetSize() {
    return target_ ? target_->GetSize() : Vector2{0, 0};
}

void CanvasWrapper::SetColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    if (target_) target_->SetColor(r, g, b, a);
}

// The position stays in the target until it is set again, so set it before the drawing call that
// depends on it.
void CanvasWrapper::SetPosition(Vector2 position) {
    if (target_) target_->SetPosition(position);
}

void CanvasWrapper::DrawString(const std::string& text, float xScale, float yScale, bool dropShadow,
                               bool wrapText) {
    if (target_) target_->DrawString(text, xScale, yScale, dropShadow, wrapText);
}

// Without a target the result is value-initialised, so layout sums built on it add nothing.
Vector2F CanvasWrapper::GetStringSize(const std::string& text, float xScale, float yScale) {
    return target_ ? target_->GetStringSize(text, xScale, yScale) : Vector2F{};
}

void CanvasWrapper::DrawBox(Vector2 size) {
    if (target_) target_->DrawBox(size);
}

void CanvasWrapper::FillBox(Vector2 size) {
    if (target_) target_->FillBox(size);
}

void CanvasWrapper::DrawLine(Vector2 start, Vector2 end, float width) {
    if (target_) target_->DrawLine(start, end, width);
}

void CanvasWrapper::DrawRect(Vector2 start, Vector2 end) {
    if (target_) target_->DrawRect(start, end);
}

void CanvasWrapper::FillTriangle(Vector2 p1, Vector2 p2, Vector2 p3) {
    if (target_) target_->FillTriangle(p1, p2, p3);
}

void CanvasWrapper::DrawTexture(ImageWrapper* image, float scale) {
    if (target_) target_->DrawTexture(image, scale);
}

void CanvasWrapper::DrawTile(ImageWrapper* image, float xl, float yl, float u, float v, float ul, float vl,
                             LinearColor tint, std::uint32_t tileOption, std::uint8_t blend) {
    if (target_) target_->DrawTile(image, xl, yl, u, v, ul, vl, tint, tileOption, blend);
}

void CanvasWrapper::DrawRotatedTile(ImageWrapper* image, Rotator rotation, float xl, float yl, float u,
                                    float v, float ul, float vl, float pivotX, float pivotY) {
    if (target_) target_->DrawRotatedTile(image, rotation, xl, yl, u, v, ul, vl, pivotX, pivotY);
}
