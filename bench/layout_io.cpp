// Saving and opening a 1000-item layout, each against one overlay frame of the same items drawn
// onto the ImDrawList canvas in the same run. An autosave must never show as a hitch: at most 20
// frames for a save and 20 for an open (images are not decoded: the items name no files).
//
// Part of the work runs off the frame thread, so each is measured twice: what the frame thread
// pays (its own CPU time: the hitch) and what the whole job costs (the process's CPU time, every
// thread, with the job waited for to its end).
//   Save      the menu's: the text made on the frame thread, written and synced on the
//             session's writer thread
//   Autosave  the save after an item was moved; the file is written and synced on the session's
//             writer thread (the move itself and its undo step are not the save's, and are left
//             out of the timing)
//   Open      the menu's: read and parsed on a thread of its own, put in place by a later frame
//
//   build/bench/layout_io --benchmark_enable_random_interleaving=true --benchmark_repetitions=5

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <imgui.h>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "Drawlet/Drawlet.h"
#include "Drawlet/layouts/LayoutSession.h"
#include "LayoutScene.h"
#include "pluginsdk/CVarManagerWrapper.h"
#include "pluginsdk/GameWrapper.h"
#include "pluginsdk/HostRuntime.h"
#include "pluginsdk/ImDrawListCanvas.h"

namespace {
constexpr int itemCount = 1000;
constexpr const char* layoutName = "Bench layout";

// The loaded plugin with every kind in turn spread over the screen, saved as one layout.
struct Scene : LayoutScene {
    Scene() : LayoutScene("drawlet-layout-bench-") {
        const char* kinds[] = {"String",        "Box",     "Fill Box", "Line",        "Rect",
                               "Fill triangle", "Texture", "Tile",     "Rotated Tile"};
        for (int i = 0; i < itemCount; ++i)
            plugin->addItem(kinds[i % 9]);
        plugin->layouts->saveAs(layoutName);
        plugin->layouts->finishWrites();
        beginImGuiFrame();
    }
};

Scene& scene() {
    static Scene instance;
    return instance;
}

void BM_Frame(benchmark::State& state) {
    Scene& s = scene();
    ImDrawListCanvas canvas(s.list);
    for (auto _ : state) {
        s.resetList();
        s.plugin->drawCanvas(CanvasWrapper(&canvas));
        benchmark::DoNotOptimize(s.list->VtxBuffer.Data);
    }
}
BENCHMARK(BM_Frame);

// whole: waits for the writer thread in each iteration, timed with the process's CPU time.
void save(benchmark::State& state, bool whole) {
    Scene& s = scene();
    for (auto _ : state) {
        s.plugin->layouts->save();
        if (whole) s.plugin->layouts->finishWrites();
    }
    s.plugin->layouts->finishWrites();
    if (s.plugin->layouts->unsaved()) state.SkipWithError("the layout was not saved");
}
void BM_Save(benchmark::State& state) {
    save(state, false);
}
void BM_SaveWhole(benchmark::State& state) {
    save(state, true);
}
BENCHMARK(BM_Save);
BENCHMARK(BM_SaveWhole)->MeasureProcessCPUTime();

// whole: waits for the writer thread in each iteration, timed with the process's CPU time.
void autosave(benchmark::State& state, bool whole) {
    Scene& s = scene();
    static double now = 0.0; // host time, past the debounce at each save
    s.plugin->layouts->clock = [] { return now; };
    auto& moved = dynamic_cast<CanvasDrawString&>(*s.plugin->canvasItems[0]);
    for (auto _ : state) {
        state.PauseTiming();
        ++moved.position.x;
        s.plugin->itemChanges.changed("Move");
        now += 2 * autosaveDelay;
        state.ResumeTiming();
        s.plugin->layouts->tick();
        if (whole) s.plugin->layouts->finishWrites();
    }
    s.plugin->layouts->finishWrites();
    if (s.plugin->layouts->unsaved()) state.SkipWithError("the layout was not saved");
}
void BM_Autosave(benchmark::State& state) {
    autosave(state, false);
}
void BM_AutosaveWhole(benchmark::State& state) {
    autosave(state, true);
}
BENCHMARK(BM_Autosave);
BENCHMARK(BM_AutosaveWhole)->MeasureProcessCPUTime();

// The frame thread starts the read, then blocks (using no CPU) until the layout can land, and
// lands it as the next frame would.
void BM_Open(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        s.plugin->layouts->open(layoutName);
        s.plugin->layouts->finishOpen();
    }
    if (s.plugin->canvasItems.size() != itemCount) state.SkipWithError("the layout did not open whole");
}
BENCHMARK(BM_Open);
BENCHMARK(BM_Open)->Name("BM_OpenWhole")->MeasureProcessCPUTime();
} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto frame = reporter.timesOf("BM_Frame");
    const auto ratio = [&](const char* side) {
        const auto times = reporter.timesOf(side);
        return frame && times ? times->cpu / frame->cpu : -1.0;
    };
    for (const char* job : {"Save", "Autosave", "Open"}) {
        const std::string name = std::string("BM_") + job;
        const double hitch = ratio(name.c_str());
        const double whole = ratio((name + "Whole").c_str());
        if (hitch >= 0 && whole >= 0)
            std::printf("ratio %s / one frame (CPU time): frame thread %.2f frames (target <= 20), "
                        "whole job %.2f frames\n",
                        job, hitch, whole);
    }
    benchmark::Shutdown();
    return 0;
}
