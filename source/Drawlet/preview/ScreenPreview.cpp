/*
 * Works out where the previewed screen sits on the canvas and refits the items' copies to it on
 * each call. The frame is not stored: each method derives it again from the canvas size and the
 * chosen size, so items, dark margins and guide line up only when all are given the same canvas
 * size. When no size is chosen, or sizesKnown refuses the pair, itemsShown returns an empty list
 * and the drawing methods draw nothing.
 */
#include "Drawlet/preview/ScreenPreview.h"

#include <algorithm>
#include <cmath>

#include "Drawlet/anchors/AnchorGuide.h"
#include "Drawlet/anchors/AnchorMoves.h"
#include "Drawlet/canvas/ItemRecords.h"

namespace {
constexpr double framedShare = 0.9; // of the canvas, so the frame's outline and the dark around it show
constexpr double titleSafeShare = 0.9;

// The smaller ratio sets the scale, so the shape fits both ways. A 1280x1024 shape on a 1920x1080
// canvas at share 0.9 has ratios 1.5 and about 1.055, so the scale is about 0.949, the size
// 1215x972 and the position 352, 54. Both sides of the shape are divisors and must not be zero.
PreviewFrame centredIn(Vector2 outerPosition, Vector2 outerSize, Vector2 shape, double share) {
    const double scale = share * std::min(double(outerSize.x) / shape.x, double(outerSize.y) / shape.y);
    const Vector2 size{static_cast<std::int32_t>(std::lround(shape.x * scale)),
                       static_cast<std::int32_t>(std::lround(shape.y * scale))};
    return {{outerPosition.x + (outerSize.x - size.x) / 2, outerPosition.y + (outerSize.y - size.y) / 2},
            size,
            scale};
}
} // namespace

PreviewFrame previewFrame(Vector2 canvasSize, Vector2 previewed) {
    return centredIn({0, 0}, canvasSize, previewed, framedShare);
}

PreviewFrame titleSafeArea(const PreviewFrame& frame) {
    PreviewFrame safe = centredIn(frame.position, frame.size, frame.size, titleSafeShare);
    // Fitting the frame's own shape into itself yields a scale of 0.9, the bare share, so the
    // frame's canvas pixels per previewed pixel are put back.
    safe.scale = frame.scale;
    return safe;
}

void ScreenPreview::show(std::optional<Vector2> size) {
    size_ = size;
    if (!size_) copies_.clear();
}

const std::vector<std::shared_ptr<CanvasItem>>&
ScreenPreview::itemsShown(const std::vector<std::shared_ptr<CanvasItem>>& items, Vector2 canvasSize,
                          AnchorScaling scaling) {
    if (!size_ || !sizesKnown(canvasSize, *size_)) {
        copies_.clear();
        return copies_;
    }
    const PreviewFrame frame = previewFrame(canvasSize, *size_);
    // Surplus copies are dropped and new slots start null, which the loop fills with a clone.
    copies_.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::shared_ptr<CanvasItem>& copy = copies_[i];
        // Copies are matched to items by place, not identity: after a reorder a slot may take the
        // fields of another item, which works only while the kinds agree.
        if (copy == nullptr || copy->kind() != items[i]->kind())
            copy = cloneItem(*items[i]);
        else
            assignFields(*copy, *items[i]);
        copy->layer = static_cast<std::int32_t>(i);
        // Anchors are applied in the previewed screen's pixels, so this comes before the scaling
        // into the frame. Both steps change the copy, which is why its fields are taken afresh
        // above; otherwise the scale would compound from call to call.
        relayItem(*copy, canvasSize, *size_, scaling);
        scaleAndShift(*copy, frame.scale, {double(frame.position.x), double(frame.position.y)});
    }
    return copies_;
}

void ScreenPreview::drawFrame(CanvasWrapper& canvas, Vector2 canvasSize) const {
    if (!size_ || !sizesKnown(canvasSize, *size_)) return;
    const PreviewFrame frame = previewFrame(canvasSize, *size_);
    const Vector2 farCorner{frame.position.x + frame.size.x, frame.position.y + frame.size.y};
    // What lies beyond the previewed screen's edges would not show there.
    canvas.SetColor(0, 0, 0, 170);
    // The top and bottom bands span the canvas and the side bands only the frame's height, so no
    // corner is darkened twice by the translucent fill.
    canvas.SetPosition({0, 0});
    canvas.FillBox({canvasSize.x, frame.position.y});
    canvas.SetPosition({0, farCorner.y});
    canvas.FillBox({canvasSize.x, canvasSize.y - farCorner.y});
    canvas.SetPosition({0, frame.position.y});
    canvas.FillBox({frame.position.x, frame.size.y});
    canvas.SetPosition({farCorner.x, frame.position.y});
    canvas.FillBox({canvasSize.x - farCorner.x, frame.size.y});
    canvas.SetColor(255, 255, 255, 255);
    canvas.SetPosition(frame.position);
    canvas.DrawBox(frame.size);
    const PreviewFrame safe = titleSafeArea(frame);
    canvas.SetColor(255, 200, 0, 200);
    canvas.SetPosition(safe.position);
    canvas.DrawBox(safe.size);
}

void ScreenPreview::drawGuide(CanvasWrapper& canvas, const CanvasItem& copy, Vector2 canvasSize) const {
    if (!size_ || !sizesKnown(canvasSize, *size_) || copy.screenAnchor == ScreenAnchor::None) return;
    const PreviewFrame frame = previewFrame(canvasSize, *size_);
    const Vector2 point = anchorPoint(copy.screenAnchor, *size_);
    const Vector2 framed{frame.position.x + static_cast<std::int32_t>(std::lround(point.x * frame.scale)),
                         frame.position.y + static_cast<std::int32_t>(std::lround(point.y * frame.scale))};
    // The anchor point had to be scaled from previewed pixels, but the copy's bounds are used as
    // they are, since itemsShown has already placed the copy in the frame.
    drawAnchorGuide(canvas, framed, boundsPoint(copy.screenAnchor, anchorBounds(copy, canvasSize)),
                    frame.position, frame.size);
}
