#include "pluginsdk/CanvasTarget.h"

namespace {
class NoCanvas final : public CanvasTarget {
  public:
    Vector2 GetSize() override { return {0, 0}; }
    void DrawString(const std::string&, float, float, bool, bool) override {}
    Vector2F GetStringSize(const std::string&, float, float) override { return {}; }
    void DrawBox(Vector2) override {}
    void FillBox(Vector2) override {}
    void DrawLine(Vector2, Vector2, float) override {}
    void DrawRect(Vector2, Vector2) override {}
    void FillTriangle(Vector2, Vector2, Vector2) override {}
    void DrawTexture(ImageWrapper*, float) override {}
    void DrawTile(ImageWrapper*, float, float, float, float, float, float, LinearColor, std::uint32_t,
                  std::uint8_t) override {}
    void DrawRotatedTile(ImageWrapper*, Rotator, float, float, float, float, float, float, float,
                         float) override {}
};
} // namespace

CanvasTarget::~CanvasTarget() = default;

// The canvas is destroyed when its thread ends, so the reference must not outlive that thread.
CanvasTarget& CanvasTarget::none() {
    static thread_local NoCanvas canvas;
    return canvas;
}

void CanvasTarget::colorSet(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t) {}

void CanvasTarget::positionSet(Vector2) {}
