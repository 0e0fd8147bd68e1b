#pragma once
// Snapping while dragging: the dragged item's edges and centre (or the pulled grip) are drawn to
// the canvas's edges and centre lines and to the other visible items' edges and centres within
// snapDistance, else to the grid when one is set. Each snap that holds leaves a guide line for the
// frame.

#include <cstdint>
#include <vector>

#include "Drawlet/canvas/CanvasItems.h"
#include "Drawlet/frame/SelectionDrag.h"
#include "pluginsdk/CanvasWrapper.h"

constexpr std::int32_t snapDistance = 6;
constexpr const char* snapGridVariable = "drawlet_snap_grid"; // 0 (off), 8, 16 or 32 pixels

struct SnapGuide {
    bool vertical;   // a line x = at, else y = at
    std::int32_t at; // canvas pixels
};

class DragSnapping : public DragPlacement {
  public:
    // The frame's setting: the items, the canvas, the grid, and whether snapping is held off (Alt).
    void beginFrame(const std::vector<std::shared_ptr<CanvasItem>>& items, Vector2 canvasSize,
                    std::int32_t grid, bool free);
    Vector2 place(const CanvasItem& item, Vector2 applied, Vector2 travel) override;
    PlanePoint placeGrip(const CanvasItem& item, PlanePoint to, bool alongX, bool alongY) override;
    void draw(CanvasWrapper& canvas) const; // the grid, faintly, and the guides, while a drag snaps

  private:
    struct Lines {
        std::vector<double> x, y; // edges and centres to snap to
    };
    void collectTargets(const CanvasItem& dragged);
    double placeLine(double line, const std::vector<double>& targets, bool vertical); // one grip axis

    const std::vector<std::shared_ptr<CanvasItem>>* items_ = nullptr;
    Vector2 canvasSize_;
    std::int32_t grid_ = 0;
    bool free_ = false;
    bool dragging_ = false;                  // a step was placed this frame
    const CanvasItem* targetsFor_ = nullptr; // the others stand still during a drag: found once
    Lines targets_;
    std::vector<SnapGuide> guides_;
};
