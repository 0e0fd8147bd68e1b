// One drag frame of 1000 boxes drawn onto the ImDrawList canvas, with snapping (the dragged box
// checked against every other box's edges and centres) against the very same frame with Alt held
// (no snapping). The two sides run interleaved, five rounds, each side's CPU time the median of
// its batches; the printed ratio's target is at most 1.2.
//
// Then, among 10,000 boxes: a drag of 500 selected boxes with snapping, and the frame that ends a
// selection rectangle drawn over them all, each against a frame of one box dragged freely among
// the same boxes (interleaved, five rounds, CPU medians; the rectangle's frame is the longest of
// its action). Target for both: at most 1.3.
//
//   build/bench/drag_snapping

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <imgui.h>
#include <vector>

#include "BenchSupport.h"
#include "Drawlet/Drawlet.h"
#include "Drawlet/selection/ItemSelection.h"
#include "platform/Input.h"
#include "pluginsdk/CVarManagerWrapper.h"
#include "pluginsdk/GameWrapper.h"

namespace {
constexpr int itemCount = 1000;
constexpr int manyItems = 10000;
constexpr int draggedTogether = 500;
constexpr int framesPerBatch = 200;
constexpr int batches = 9;
constexpr int rounds = 5;

struct Scene : DrawListScene {
    int frame = 0;

    // A margin leaves the canvas's top-left corner free, where a selection rectangle starts.
    explicit Scene(int count = itemCount, int margin = 0) {
        for (int i = 0; i < count; ++i) {
            plugin->addItem("Box");
            auto& box = dynamic_cast<CanvasDrawBox&>(*plugin->canvasItems.back());
            box.position = {margin + (i * 37) % (1880 - margin), margin + (i * 53) % (1040 - margin)};
        }
        plugin->isWindowOpen = true;
        plugin->selectedIndex = 0;
        auto& dragged = dynamic_cast<CanvasDrawBox&>(*plugin->canvasItems.front());
        dragged.position = {500, 500};
        platform::setCursorPosition(510, 510);
        platform::setMouseButtonDown(true);
        drawOne(); // the press frame starts the drag
    }

    // The cursor wanders on, so every frame is a moved drag frame.
    void drawOne() {
        ++frame;
        platform::setCursorPosition(510 + (frame % 300), 510 + (frame % 200));
        drawFrame();
    }

    // The dragged box alone, or with the next boxes selected beside it.
    void select(int count) {
        std::vector<std::int32_t> chosen;
        for (int i = 0; i < count; ++i)
            chosen.push_back(i);
        plugin->selection->set(chosen, 0);
    }

    // A rectangle from the free corner over every box: its press, a frame drawing it, and the
    // release that selects; the CPU time of the longest. The drag under way is ended and taken
    // up again.
    double rectangleFrame() {
        ImGui::GetIO().KeyAlt = false;
        platform::setMouseButtonDown(false);
        drawFrame();
        double longest = 0.0;
        const POINT steps[] = {{10, 10}, {1000, 600}, {1910, 1070}};
        const bool down[] = {true, true, false};
        for (int i = 0; i < 3; ++i) {
            platform::setCursorPosition(steps[i].x, steps[i].y);
            platform::setMouseButtonDown(down[i]);
            const double start = cpuSeconds();
            drawFrame();
            longest = std::max(longest, cpuSeconds() - start);
        }
        select(1);
        dynamic_cast<CanvasDrawBox&>(*plugin->canvasItems.front()).position = {500, 500};
        platform::setCursorPosition(510, 510);
        platform::setMouseButtonDown(true);
        drawFrame(); // the dragged box's press again
        return longest;
    }

    double batch(bool snapping) {
        ImGui::GetIO().KeyAlt = !snapping;
        const double start = cpuSeconds();
        for (int i = 0; i < framesPerBatch; ++i) {
            drawOne();
            benchmark::DoNotOptimize(list->VtxBuffer.Data);
        }
        return (cpuSeconds() - start) / framesPerBatch;
    }
};

void printRatios(const char* what, std::vector<double> ratios, double target) {
    std::sort(ratios.begin(), ratios.end());
    std::printf("ratio %s (CPU time): min %.3f median %.3f max %.3f (target <= %.1f)\n", what, ratios.front(),
                ratios[ratios.size() / 2], ratios.back(), target);
}

// 500 selected boxes dragged with snapping and a selection rectangle over 10,000 boxes, each
// against one box dragged freely there.
void manyItemsCase() {
    Scene scene(manyItems, 60);
    std::vector<double> dragRatios, rectangleRatios;
    for (int round = 0; round < rounds; ++round) {
        std::vector<double> together, rectangle, alone;
        for (int b = 0; b < batches; ++b) {
            scene.select(draggedTogether);
            together.push_back(scene.batch(true));
            scene.select(1);
            alone.push_back(scene.batch(false));
            rectangle.push_back(scene.rectangleFrame());
            scene.select(1);
        }
        dragRatios.push_back(median(together) / median(alone));
        rectangleRatios.push_back(median(rectangle) / median(alone));
        std::printf(
            "round %d of %d boxes: %d dragged with snapping %.1f us, rectangle's longest frame %.1f us, "
            "one dragged freely %.1f us\n",
            round + 1, manyItems, draggedTogether, median(together) * 1e6, median(rectangle) * 1e6,
            median(alone) * 1e6);
    }
    printRatios("500 selected dragged with snapping / one dragged freely", dragRatios, 1.3);
    printRatios("selection rectangle's longest frame / one dragged freely", rectangleRatios, 1.3);
}
} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    {
        Scene scene;
        std::vector<double> ratios;
        for (int round = 0; round < rounds; ++round) {
            std::vector<double> snapped, free;
            for (int b = 0; b < batches; ++b) {
                snapped.push_back(scene.batch(true));
                free.push_back(scene.batch(false));
            }
            ratios.push_back(median(snapped) / median(free));
            std::printf("round %d: snapping %.1f us, free %.1f us per frame, ratio %.3f\n", round + 1,
                        median(snapped) * 1e6, median(free) * 1e6, ratios.back());
        }
        std::sort(ratios.begin(), ratios.end());
        std::printf(
            "ratio drag frame with snapping / without (CPU time): min %.3f median %.3f max %.3f (target "
            "<= 1.2)\n",
            ratios.front(), ratios[ratios.size() / 2], ratios.back());
    }
    manyItemsCase();
    return 0;
}
