#pragma once
// What the benchmark programs share: a headless Dear ImGui context, the flags that make two
// sides comparable, the process's CPU clock, and a reporter that keeps each benchmark's times so
// a program can print the ratio of two measured in the same run.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <imgui.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Drawlet/Drawlet.h"
#include "pluginsdk/CVarManagerWrapper.h"
#include "pluginsdk/GameWrapper.h"
#include "pluginsdk/HostRuntime.h"
#include "pluginsdk/ImDrawListCanvas.h"

// This process's CPU time so far, in seconds: for spans shorter than a benchmark's repetition.
inline double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The calling thread's own CPU time, in seconds: a frame's cost without the work of the
// plugin's background threads.
inline double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The middle of the values (the upper one of an even count).
inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A context ready for NewFrame: font atlas built, no imgui.ini (parallel runs would share one).
inline ImGuiContext* makeHeadlessImGuiContext(float width = 1920.0f, float height = 1080.0f) {
    ImGuiContext* context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    unsigned char* pixels = nullptr;
    int atlasWidth = 0;
    int atlasHeight = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &atlasWidth, &atlasHeight);
    io.DisplaySize = {width, height};
    io.DeltaTime = 1.0f / 60.0f;
    return context;
}

// The flags that make the printed ratios comparable, unless given otherwise: both sides
// interleaved at random, and medians of enough repetitions to ride out a busy machine.
inline std::vector<char*> withDefaultFlags(int argc, char** argv) {
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    static char repetitions[] = "--benchmark_repetitions=20";
    static char minTime[] = "--benchmark_min_time=0.05";
    std::vector<char*> args(argv, argv + argc);
    const auto given = [&](const std::string& flag) {
        for (int i = 1; i < argc; ++i)
            if (std::string(argv[i]).rfind(flag, 0) == 0) return true;
        return false;
    };
    if (!given("--benchmark_enable_random_interleaving")) args.push_back(interleave);
    if (!given("--benchmark_repetitions")) args.push_back(repetitions);
    if (!given("--benchmark_min_time")) args.push_back(minTime);
    return args;
}

// The library's one plugin object, given the runtime's handles and loaded as the host loads it.
inline Drawlet* loadLibraryPlugin(HostRuntime& runtime) {
    auto& shared = *reinterpret_cast<std::shared_ptr<Gantry::Plugin::GantryPlugin>*>(getPlugin());
    auto* plugin = dynamic_cast<Drawlet*>(shared.get());
    plugin->cvarManager = runtime.makeCVarManager();
    plugin->gameWrapper = runtime.makeGameWrapper(1);
    plugin->onLoad();
    return plugin;
}

// The library's plugin object drawing onto Dear ImGui's background list, on a headless context of
// its own; the next scene gets a plugin object and a context of its own.
struct DrawListScene {
    ImGuiContext* context = makeHeadlessImGuiContext();
    HostRuntime runtime;
    Drawlet* plugin = nullptr;
    ImDrawList* list = nullptr;

    DrawListScene() {
        ImGui::NewFrame();
        list = ImGui::GetBackgroundDrawList();
        plugin = loadLibraryPlugin(runtime);
    }
    ~DrawListScene() {
        runtime.dropDrawables(1);
        deleteMe();
        ImGui::DestroyContext(context);
    }
    DrawListScene(const DrawListScene&) = delete;
    DrawListScene& operator=(const DrawListScene&) = delete;

    // One overlay frame onto the list, emptied first.
    void drawFrame() {
        list->_ResetForNewFrame();
        list->PushTextureID(ImGui::GetIO().Fonts->TexID);
        list->PushClipRectFullScreen();
        ImDrawListCanvas canvas(list);
        plugin->drawCanvas(CanvasWrapper(&canvas));
    }
};

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    struct Times {
        double real = 0;
        double cpu = 0;
        std::map<std::string, double> counters; // user counters, the median's for repetitions
    };

    // Per benchmark function and arguments: its run's times, or the median of its repetitions.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration || median) {
                Times& times = times_[key(run.run_name.function_name, run.run_name.args)];
                times = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime(), {}};
                for (const auto& [name, counter] : run.counters)
                    times.counters[name] = counter.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // args as Google Benchmark names them, "1000" or "1000/8"; empty for a function without any.
    std::optional<Times> timesOf(const std::string& name, const std::string& args = {}) const {
        auto found = times_.find(key(name, args));
        return found == times_.end() ? std::nullopt : std::optional<Times>(found->second);
    }

  private:
    static std::string key(const std::string& name, const std::string& args) {
        return args.empty() ? name : name + "/" + args;
    }

    std::map<std::string, Times> times_;
};
