// The longest frame a player sees while a layout action runs: the frame thread's own CPU time for
// each overlay frame (drawCanvas with the session's tick, as the host calls it, over the items on
// the canvas), from the frame that asks for the action to the frame its result lands in. Each
// action runs 5 times; min / median / max of the 5 longest frames are printed, with a plain frame
// of the same items beside them. Target: every longest frame under 4 ms.
//
//   open 20 images    a layout of 20 textures of 2048 x 2048 PNG files, opened; done when every
//                     image is in its item (decoded off the frame thread)
//   import 1 MB, 10 MB   clipboard texts of that size replacing an empty layout; done when the
//                     items are in place (parsed off the frame thread)
//   open 10,000       a saved layout of 10,000 items opened
//   save 10,000       the menu's Save of a 10,000-item layout; done when "Layout saved" shows
//
//   build/bench/layout_frames

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <imgui.h>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "Drawlet/FixedText.h"
#include "Drawlet/canvas/ItemFields.h"
#include "Drawlet/layouts/LayoutSession.h"
#include "LayoutScene.h"
#include "images/ImageWriters.h"
#include "platform/Drives.h"
#include "pluginsdk/ImDrawListCanvas.h"

namespace {
constexpr int runs = 5;
constexpr double frameLimitMs = 4.0;

// The plugin drawn each frame onto an ImDrawList canvas; its data folder is also drive b.
struct Scene : LayoutScene {
    std::unique_ptr<ImDrawListCanvas> canvas;

    Scene() : LayoutScene("drawlet-frames-bench-") {
        platform::mapDrive('b', data);
        beginImGuiFrame();
        canvas = std::make_unique<ImDrawListCanvas>(list);
    }

    ~Scene() { platform::unmapDrive('b'); }

    // One overlay frame as the host runs it; returns the frame thread's CPU seconds, including
    // whatever the frame's caller did on it before (the menu choice that starts an action).
    double frame(double startedAt) {
        resetList();
        runtime.runDrawables(*canvas);
        return threadCpuSeconds() - startedAt;
    }

    // The longest frame from the one that starts the action to the one in which done() holds.
    double longestFrame(const std::function<void()>& start, const std::function<bool()>& done) {
        double started = threadCpuSeconds();
        start();
        double longest = frame(started);
        while (!done()) {
            started = threadCpuSeconds();
            longest = std::max(longest, frame(started));
        }
        return longest;
    }

    // Items of the kinds without images, added as one change (addItem's undo step per item
    // would make a large list slow to build).
    void fill(int count) {
        const char* kinds[] = {"String", "Box", "Fill Box", "Line", "Rect", "Fill triangle"};
        for (int i = 0; i < count; ++i) {
            auto item = makeDefaultItem(kinds[i % 6]);
            item->layer = static_cast<std::int32_t>(plugin->canvasItems.size());
            plugin->canvasItems.push_back(std::move(item));
        }
        plugin->itemChanges.changed("Add");
    }
};

struct Figures {
    std::string action;
    std::vector<double> longest; // ms, one per run
    std::vector<double> plain;   // ms, the longest of a few plain frames of the same items
};

void print(Figures& figures) {
    const auto summary = [](std::vector<double>& values, double& low, double& median, double& high) {
        std::sort(values.begin(), values.end());
        low = values.front();
        median = values[values.size() / 2];
        high = values.back();
    };
    double low, median, high, plainLow, plainMedian, plainHigh;
    summary(figures.longest, low, median, high);
    summary(figures.plain, plainLow, plainMedian, plainHigh);
    std::printf("%-16s longest frame (CPU ms) min %7.3f  median %7.3f  max %7.3f   %s   "
                "plain frame median %.3f\n",
                figures.action.c_str(), low, median, high, median < frameLimitMs ? "under 4 ms" : "OVER 4 ms",
                plainMedian);
    std::fflush(stdout);
}

double plainFrame(Scene& scene) {
    double longest = 0;
    for (int i = 0; i < 5; ++i)
        longest = std::max(longest, scene.frame(threadCpuSeconds()));
    return longest;
}

void openImages(Scene& scene) {
    Figures figures{"open 20 images", {}, {}};
    std::vector<unsigned char> pixels(2048u * 2048u * 4u);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>((i * 2654435761u) >> 13); // detail the encoder keeps
    for (int i = 0; i < 20; ++i) {
        writePng(scene.data / ("picture" + std::to_string(i) + ".png"), 2048, 2048, PngLayout{}, pixels);
        scene.plugin->addItem("Texture");
        auto& texture = dynamic_cast<CanvasDrawTexture&>(*scene.plugin->canvasItems.back());
        writeFixedText(texture.texturePath, "B:/picture" + std::to_string(i) + ".png");
    }
    scene.plugin->layouts->saveAs("Images");
    scene.plugin->layouts->finishWrites();
    const auto loaded = [&] {
        for (const auto& item : scene.plugin->canvasItems)
            if (!dynamic_cast<CanvasDrawTexture&>(*item).loaded) return false;
        return !scene.plugin->canvasItems.empty();
    };
    for (int run = 0; run < runs; ++run) {
        scene.plugin->layouts->newLayout();
        figures.longest.push_back(1e3 *
                                  scene.longestFrame([&] { scene.plugin->layouts->open("Images"); }, loaded));
        figures.plain.push_back(1e3 * plainFrame(scene));
    }
    print(figures);
}

void importText(Scene& scene, double megabytes) {
    scene.plugin->layouts->newLayout();
    int items = 0;
    std::string text;
    // Grown in steps to the size asked for: the export of that many items.
    while (text.size() < megabytes * 1024 * 1024) {
        const int more = std::max(5000, items / 2);
        scene.fill(more);
        items += more;
        text = scene.plugin->layouts->exportText();
    }
    char label[32];
    std::snprintf(label, sizeof label, "import %.0f MB", megabytes);
    Figures figures{label, {}, {}};
    for (int run = 0; run < runs; ++run) {
        scene.plugin->layouts->newLayout();
        figures.longest.push_back(
            1e3 * scene.longestFrame([&] { scene.plugin->layouts->import(text, true); },
                                     [&] { return scene.plugin->canvasItems.size() == std::size_t(items); }));
        figures.plain.push_back(1e3 * plainFrame(scene));
    }
    std::printf("  (%d items, %.1f MB)\n", items, double(text.size()) / (1024 * 1024));
    print(figures);
}

void openAndSave(Scene& scene) {
    scene.plugin->layouts->newLayout();
    scene.fill(10000);
    scene.plugin->layouts->saveAs("Ten thousand");
    scene.plugin->layouts->finishWrites();
    Figures open{"open 10,000", {}, {}};
    for (int run = 0; run < runs; ++run) {
        scene.plugin->layouts->newLayout();
        open.longest.push_back(
            1e3 * scene.longestFrame([&] { scene.plugin->layouts->open("Ten thousand"); },
                                     [&] { return scene.plugin->layouts->name() == "Ten thousand"; }));
        open.plain.push_back(1e3 * plainFrame(scene));
    }
    print(open);
    Figures save{"save 10,000", {}, {}};
    for (int run = 0; run < runs; ++run) {
        scene.plugin->canvasItems[0]->layer = 0;
        scene.plugin->itemChanges.changed("Move");
        save.longest.push_back(1e3 * scene.longestFrame([&] { scene.plugin->layouts->save(); },
                                                        [&] {
                                                            return scene.plugin->layouts->status ==
                                                                   "Layout saved : Ten thousand";
                                                        }));
        save.plain.push_back(1e3 * plainFrame(scene));
    }
    print(save);
}
} // namespace

int main() {
    Scene scene;
    scene.plugin->layouts->setAutosave(false); // only the actions measured write
    openImages(scene);
    importText(scene, 1);
    importText(scene, 10);
    openAndSave(scene);
    return 0;
}
