// Opening the image browser on folders of 1,000, 10,000 and 100,000 entries (folders, PNG and
// JPEG files, other files), with the disk cache cold and warm: the longest frame on the frame
// thread, in that thread's CPU time, from the frame that opens the folder to the frames after its
// reading is complete. The folder is read on the browser's own thread; the frame only takes what
// has arrived. Frames are paced at 60 a second, as a game draws them, and each opening is run 5
// times: min / median / max of the longest frames. Target: every longest frame under 4 ms.
//
// Cold: the kernel's page, dentry and inode caches are dropped before each opening
// (/proc/sys/vm/drop_caches, which needs root); where that is refused, each cold opening gets a
// folder made afresh, which the browser has never read. The program says which it used.
//
//   build/bench/file_browser
//   build/bench/file_browser 1000 10000   (only these sizes)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <imgui.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "BenchSupport.h"
#include "Drawlet/Drawlet.h"
#include "Drawlet/FixedText.h"
#include "Drawlet/images/FileBrowser.h"
#include "platform/Drives.h"
#include "pluginsdk/HostRuntime.h"
#include "support/ScratchFolder.h"

namespace {
namespace fs = std::filesystem;
constexpr int runs = 5;
constexpr auto framePeriod = std::chrono::microseconds(16667);
constexpr int framesAfterReading = 30; // the looks at the complete folder, on the next half second

// A tenth folders, six tenths images, the rest files the browser skips.
fs::path makeFolderOfEntries(const fs::path& parent, int entryCount) {
    const fs::path folder =
        parent / ("entries-" + std::to_string(entryCount) + "-" + std::to_string(std::rand()));
    fs::create_directory(folder);
    const char* const fileKinds[] = {".png", ".jpg", ".jpeg", ".png", ".jpg", ".png", ".txt", ".gif", ".PNG"};
    for (int i = 0; i < entryCount; ++i) {
        const std::string name = "entry" + std::to_string(i);
        if (i % 10 == 0) {
            fs::create_directory(folder / name);
        } else {
            const int file = ::open((folder / (name + fileKinds[i % 9])).c_str(), O_CREAT | O_WRONLY, 0644);
            if (file < 0) throw std::runtime_error("cannot create " + name);
            ::close(file);
        }
    }
    // A folder the user browses is seldom being written at that moment.
    fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::minutes(1));
    return folder;
}

bool dropDiskCaches() {
    ::sync();
    std::ofstream dropCaches("/proc/sys/vm/drop_caches");
    dropCaches << "3\n";
    dropCaches.flush();
    return dropCaches.good();
}

// Standard output to /dev/null while the browser prints its drive list, and back afterwards.
class QuietStdout {
  public:
    QuietStdout() {
        std::fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    ~QuietStdout() {
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }

  private:
    int saved_;
};

// The open browser in a headless Dear ImGui frame. Drive c holds the folder measured; drive d
// an empty one, where the browser waits between openings.
struct Scene {
    fs::path scratch;
    ImGuiContext* context = makeHeadlessImGuiContext();
    HostRuntime runtime;
    Drawlet plugin;
    std::shared_ptr<CanvasDrawTexture> item = std::make_shared<CanvasDrawTexture>();

    Scene() {
        scratch = makeScratchFolder("drawlet-browser-bench-");
        fs::create_directory(scratch / "empty");
        platform::clearDrives();
        platform::mapDrive('d', scratch / "empty");
        plugin.cvarManager = runtime.makeCVarManager();
        QuietStdout quiet;
        frame(true);
    }
    ~Scene() {
        stopFolderReadings();
        ImGui::DestroyContext(context);
        fs::remove_all(scratch);
    }

    // One frame; its CPU time on this thread.
    double frame(bool open = false) {
        const double starts = threadCpuSeconds();
        ImGui::NewFrame();
        ImGui::Begin("Editor");
        if (open) ImGui::OpenPopup("Select an image");
        plugin.renderTextureFileBrowser(item);
        ImGui::End();
        ImGui::Render();
        return threadCpuSeconds() - starts;
    }

    // The browser moved to the folder and left open until its reading is complete: the longest
    // frame, in seconds.
    double open(const fs::path& folder, int& frames) {
        writeFixedText(textureBrowserState.currentDirectory, "d:/");
        frame();
        textureBrowserState.folder.waitUntilIdle();
        frame(); // the empty folder shown complete
        platform::mapDrive('c', folder);
        writeFixedText(textureBrowserState.currentDirectory, "c:/");
        double longest = 0;
        frames = 0;
        int after = 0;
        auto next = std::chrono::steady_clock::now();
        while (after < framesAfterReading) {
            longest = std::max(longest, frame());
            ++frames;
            // The browser notes a folder as visited once its reading is complete.
            if (textureBrowserState.reportedDirectory == "c:/") ++after;
            next += framePeriod;
            std::this_thread::sleep_until(next);
        }
        return longest;
    }
};

struct Spread {
    double min, median, max;
};

Spread spreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], values.back()};
}
} // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes = {1000, 10000, 100000};
    if (argc > 1) {
        sizes.clear();
        for (int i = 1; i < argc; ++i)
            sizes.push_back(std::atoi(argv[i]));
    }
    Scene scene;
    const bool canDrop = dropDiskCaches();
    std::printf("cold openings: %s\n", canDrop ? "the kernel's disk caches dropped before each"
                                               : "a folder made afresh for each (drop_caches refused)");
    std::printf("longest frame on the frame thread, CPU ms, %d runs (target < 4 ms)\n", runs);
    std::printf("%9s %5s %8s %8s %8s %8s\n", "entries", "cache", "min", "median", "max", "frames");
    bool allUnder = true;
    for (int size : sizes) {
        const fs::path warmFolder = makeFolderOfEntries(scene.scratch, size);
        for (const bool cold : {true, false}) {
            std::vector<double> longest;
            std::vector<double> frameCounts;
            for (int run = 0; run < runs; ++run) {
                fs::path folder = warmFolder;
                if (cold && !canDrop) folder = makeFolderOfEntries(scene.scratch, size);
                if (cold && canDrop) dropDiskCaches();
                int frames = 0;
                {
                    QuietStdout silent;
                    longest.push_back(scene.open(folder, frames) * 1e3);
                }
                frameCounts.push_back(frames);
                if (folder != warmFolder) fs::remove_all(folder);
            }
            const Spread ms = spreadOf(longest);
            allUnder = allUnder && ms.max < 4.0;
            std::printf("%9d %5s %8.3f %8.3f %8.3f %8.0f\n", size, cold ? "cold" : "warm", ms.min, ms.median,
                        ms.max, spreadOf(frameCounts).median);
            std::fflush(stdout);
        }
        fs::remove_all(warmFolder);
    }
    if (!scene.runtime.logLines().empty())
        std::fprintf(stderr, "file_browser: the browser logged: %s\n",
                     scene.runtime.logLines().front().c_str());
    std::printf("every longest frame under 4 ms: %s\n", allUnder ? "yes" : "no");
    return 0;
}
