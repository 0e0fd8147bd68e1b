// A frame in which the canvas takes a new size (a window being resized) against a frame of the
// same scene at a steady size: 1,000 and 10,000 boxes, every one anchored to the bottom-right
// corner, with a full undo history (256 steps). A resize moves every box; the history's copies
// stay as they stood until a step is brought back. The two sides run interleaved, five rounds,
// each side's CPU time per frame the median of its batches; printed: the ratio and the added
// time per resize frame, min / median / max of the rounds.
//
//   build/bench/anchored_resize

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <imgui.h>
#include <vector>

#include "BenchSupport.h"
#include "Drawlet/Drawlet.h"
#include "Drawlet/editing/Editing.h"

namespace {
constexpr int framesPerBatch = 20;
constexpr int batches = 9;
constexpr int rounds = 5;

struct Scene : DrawListScene {
    bool narrow = false;

    explicit Scene(int count) {
        for (int i = 0; i < count; ++i) {
            plugin->addItem("Box");
            auto& box = dynamic_cast<CanvasDrawBox&>(*plugin->canvasItems.back());
            box.position = {(i * 37) % 1880, (i * 53) % 1040};
            box.screenAnchor = ScreenAnchor::BottomRight;
        }
        plugin->itemChanges.changed("Anchor");
        for (std::size_t step = 0; step < UndoHistory::maxSteps; ++step) {
            auto& box = dynamic_cast<CanvasDrawBox&>(*plugin->canvasItems[step % plugin->canvasItems.size()]);
            box.position.x += 1;
            plugin->itemChanges.changed("Move");
        }
        draw();
    }

    void draw() {
        drawFrame();
        benchmark::DoNotOptimize(list->VtxBuffer.Data);
    }

    // CPU seconds per frame; resizing, each frame a pixel narrower or wider than the last.
    double batch(bool resizing) {
        const double start = threadCpuSeconds();
        for (int i = 0; i < framesPerBatch; ++i) {
            if (resizing) narrow = !narrow;
            ImGui::GetIO().DisplaySize = {narrow ? 1919.0f : 1920.0f, 1080.0f};
            draw();
        }
        return (threadCpuSeconds() - start) / framesPerBatch;
    }
};

void printSpread(const char* what, std::vector<double> values, const char* unit) {
    std::sort(values.begin(), values.end());
    std::printf("%s: min %.3f median %.3f max %.3f%s\n", what, values.front(), values[values.size() / 2],
                values.back(), unit);
}

void sceneOf(int count) {
    Scene scene(count);
    std::vector<double> ratios, added;
    for (int round = 0; round < rounds; ++round) {
        std::vector<double> resized, steady;
        for (int b = 0; b < batches; ++b) {
            resized.push_back(scene.batch(true));
            steady.push_back(scene.batch(false));
        }
        ratios.push_back(median(resized) / median(steady));
        added.push_back((median(resized) - median(steady)) * 1e3);
        std::printf("round %d, %d anchored boxes: resize frame %.3f ms, steady frame %.3f ms\n", round + 1,
                    count, median(resized) * 1e3, median(steady) * 1e3);
    }
    std::printf("%d anchored boxes, 256 undo steps:\n", count);
    printSpread("  ratio resize frame / steady frame (CPU time)", ratios, "");
    printSpread("  added by a resize (CPU ms per frame)", added, " ms");
}
} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    sceneOf(1000);
    sceneOf(10000);
    return 0;
}
