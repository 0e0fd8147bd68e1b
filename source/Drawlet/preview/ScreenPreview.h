#pragma once
// The overlay as a screen of another size would show it, drawn into a frame centred on the
// canvas: copies of the items, their anchors applied for that size, scaled into the frame. The
// layout itself is never touched. While a preview is shown the canvas is only looked at.

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "Drawlet/anchors/ScreenAnchor.h"
#include "Drawlet/canvas/CanvasItems.h"
#include "pluginsdk/CanvasWrapper.h"

struct PreviewChoice {
    const char* label;
    Vector2 size;
};
// The sizes the View menu offers, in its order.
inline constexpr PreviewChoice previewChoices[] = {
    {"1280x720", {1280, 720}},   {"1920x1080", {1920, 1080}}, {"2560x1440", {2560, 1440}},
    {"3840x2160", {3840, 2160}}, {"2560x1080", {2560, 1080}}, {"3440x1440", {3440, 1440}},
    {"1280x1024", {1280, 1024}},
};

// Where the previewed screen lies on the canvas: the largest rectangle of its shape within 90%
// of the canvas, centred; scale is canvas pixels per previewed pixel.
struct PreviewFrame {
    Vector2 position;
    Vector2 size;
    double scale;
};
PreviewFrame previewFrame(Vector2 canvasSize, Vector2 previewed);
// The title-safe area: 90% of the frame, centred in it.
PreviewFrame titleSafeArea(const PreviewFrame& frame);

class ScreenPreview {
  public:
    const std::optional<Vector2>& size() const { return size_; }
    void show(std::optional<Vector2> size);

    // Copies of the items, one for each in its place (hidden ones stay hidden), as the previewed
    // screen shows the items laid out on canvasSize, placed in the frame. Each frame's copies are
    // the last frame's with every described field taken again: a fresh copy of every item each
    // frame cost ten thousand allocations and a live text's working-out from the start.
    const std::vector<std::shared_ptr<CanvasItem>>&
    itemsShown(const std::vector<std::shared_ptr<CanvasItem>>& items, Vector2 canvasSize,
               AnchorScaling scaling);
    // Darkens the canvas around the frame, then draws its outline and the title-safe guide.
    void drawFrame(CanvasWrapper& canvas, Vector2 canvasSize) const;
    // The anchor of the selected item's copy, on the previewed screen.
    void drawGuide(CanvasWrapper& canvas, const CanvasItem& copy, Vector2 canvasSize) const;

  private:
    std::optional<Vector2> size_; // none: the overlay is drawn as it is
    std::vector<std::shared_ptr<CanvasItem>> copies_;
};
