// One drag frame of 1000 boxes drawn onto the ImDrawList canvas, with snapping (the dragged box
// checked against every other box's edges and centres) against the very same frame with Alt held
// (no snapping). The two sides run interleaved, five rounds, each side's CPU time the median of
// its batches; the printed ratio's target is at most 1.2.
//
//   build/bench/drag_snapping

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <imgui.h>
#include <vector>

#include "BenchSupport.h"
#include "Drawlet/Drawlet.h"
#include "platform/Input.h"
#include "pluginsdk/CVarManagerWrapper.h"
#include "pluginsdk/GameWrapper.h"
#include "pluginsdk/HostRuntime.h"
#include "pluginsdk/ImDrawListCanvas.h"

namespace {
constexpr int itemCount = 1000;
constexpr int framesPerBatch = 200;
constexpr int batches = 9;
constexpr int rounds = 5;

struct Scene {
    ImGuiContext* context = makeHeadlessImGuiContext();
    HostRuntime runtime;
    Drawlet* plugin = nullptr;
    ImDrawList* list = nullptr;
    int frame = 0;

    Scene() {
        ImGui::NewFrame();
        list = ImGui::GetBackgroundDrawList();
        plugin = loadLibraryPlugin(runtime);
        for (int i = 0; i < itemCount; ++i) {
            plugin->addItem("Box");
            auto& box = dynamic_cast<CanvasDrawBox&>(*plugin->canvasItems.back());
            box.position = {(i * 37) % 1880, (i * 53) % 1040};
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
        list->_ResetForNewFrame();
        list->PushTextureID(ImGui::GetIO().Fonts->TexID);
        list->PushClipRectFullScreen();
        ++frame;
        platform::setCursorPosition(510 + (frame % 300), 510 + (frame % 200));
        ImDrawListCanvas canvas(list);
        plugin->drawCanvas(CanvasWrapper(&canvas));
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

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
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
    std::printf("ratio drag frame with snapping / without (CPU time): min %.3f median %.3f max %.3f (target "
                "<= 1.2)\n",
                ratios.front(), ratios[ratios.size() / 2], ratios.back());
    return 0;
}
