#pragma once
// A canvas that keeps every call as one line of text, for tests and "gantry-host --trace".
// Text is measured with a fixed 7 x 13 pixel cell, the size of the host's default font.

#include <string>
#include <vector>

#include "pluginsdk/CanvasTarget.h"

class PLUGINSDK_API RecordingCanvas : public CanvasTarget {
  public:
    static constexpr float cellWidth = 7.0f;
    static constexpr float cellHeight = 13.0f;

    // The size it reports, 1920 x 1080 unless told otherwise ("gantry-host --size").
    explicit RecordingCanvas(Vector2 size = {1920, 1080}) : CanvasTarget(PenCalls::Seen), size_(size) {}
    void setSize(Vector2 size) { size_ = size; }

    const std::vector<std::string>& calls() const { return calls_; } // "DrawBox(44, 44)", ...
    void clear() { calls_.clear(); }

    Vector2 GetSize() override { return size_; } // a query, not a drawing call: not recorded
    void DrawString(const std::string& text, float xScale, float yScale, bool dropShadow,
                    bool wrapText) override;
    Vector2F GetStringSize(const std::string& text, float xScale, float yScale) override;
    void DrawBox(Vector2 size) override;
    void FillBox(Vector2 size) override;
    void DrawLine(Vector2 start, Vector2 end, float width) override;
    void DrawRect(Vector2 start, Vector2 end) override;
    void FillTriangle(Vector2 p1, Vector2 p2, Vector2 p3) override;
    void DrawTexture(ImageWrapper* image, float scale) override;
    void DrawTile(ImageWrapper* image, float xl, float yl, float u, float v, float ul, float vl,
                  LinearColor tint, std::uint32_t tileOption, std::uint8_t blend) override;
    void DrawRotatedTile(ImageWrapper* image, Rotator rotation, float xl, float yl, float u, float v,
                         float ul, float vl, float pivotX, float pivotY) override;

  private:
    void colorSet(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) override;
    void positionSet(Vector2 position) override;

    Vector2 size_;
    std::vector<std::string> calls_;
};
