// One frame of the open image browser over a folder of 10,000 entries (folders, PNG and JPEG
// files, other files), against a bare enumeration of the same folder that reads the same entry
// types. The browser lists the folder again on every frame; what it adds (the drive list, the
// two entry lists, the popup and the rows in view) should stay small: the printed ratio is the
// target, at most 1.2. The drive list the browser prints every frame goes to /dev/null.
//
//   build/bench/file_browser

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <imgui.h>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

#include "BenchSupport.h"
#include "Drawlet/Drawlet.h"
#include "Drawlet/images/DirectoryListing.h"
#include "Drawlet/images/FileBrowser.h"
#include "platform/Drives.h"
#include "platform/WindowsPath.h"
#include "pluginsdk/HostRuntime.h"

namespace {
namespace fs = std::filesystem;
constexpr int entryCount = 10000;

// 10,000 entries: a tenth folders, six tenths images, the rest files the browser skips.
fs::path makeFolderOfEntries() {
    std::string pattern = (fs::temp_directory_path() / "drawlet-browser-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    const fs::path folder = pattern;
    const char* const fileKinds[] = {".png", ".jpg", ".jpeg", ".png", ".jpg", ".png", ".txt", ".gif", ".PNG"};
    for (int i = 0; i < entryCount; ++i) {
        const std::string name = "entry" + std::to_string(i);
        if (i % 10 == 0)
            fs::create_directory(folder / name);
        else
            std::ofstream(folder / (name + fileKinds[i % 9]));
    }
    return folder;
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

// The mapped drive, the Dear ImGui frame and the plugin with its host console.
struct Scene {
    fs::path folder = makeFolderOfEntries();
    ImGuiContext* context = makeHeadlessImGuiContext();
    HostRuntime runtime;
    Drawlet plugin;
    std::shared_ptr<CanvasDrawTexture> item = std::make_shared<CanvasDrawTexture>();

    Scene() {
        platform::clearDrives();
        platform::mapDrive('c', folder);
        plugin.cvarManager = runtime.makeCVarManager();
        QuietStdout quiet;
        frame(true);
    }
    ~Scene() {
        ImGui::DestroyContext(context);
        fs::remove_all(folder);
    }

    bool browserOpen = false; // the last frame drew the browser

    void frame(bool open = false) {
        ImGui::NewFrame();
        ImGui::Begin("Editor");
        if (open) ImGui::OpenPopup("Select an image");
        browserOpen = ImGui::IsPopupOpen("Select an image");
        plugin.renderTextureFileBrowser(item);
        ImGui::End();
        ImGui::Render();
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

void BM_BrowserFrame(benchmark::State& state) {
    Scene& s = scene();
    QuietStdout quiet;
    for (auto _ : state)
        s.frame();
    if (!s.browserOpen) state.SkipWithError("the browser is not open");
    if (!s.runtime.logLines().empty()) state.SkipWithError(s.runtime.logLines().front().c_str());
}
BENCHMARK(BM_BrowserFrame)->Unit(benchmark::kMillisecond)->Repetitions(5);

struct EntryCounts {
    std::size_t folders = 0;
    std::size_t images = 0;
};

// The baseline: the folder enumerated with the browser's type reads and nothing else.
EntryCounts enumerateBare(const fs::path& folder) {
    EntryCounts counts;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_directory()) {
            ++counts.folders;
        } else {
            const std::string_view extension = platform::extensionOf(entry.path().native());
            if (extension == ".png" || extension == ".jpg" || extension == ".jpeg") ++counts.images;
        }
    }
    return counts;
}

void BM_BareEnumeration(benchmark::State& state) {
    const fs::path folder = platform::toHostPath("C:/");
    for (auto _ : state)
        benchmark::DoNotOptimize(enumerateBare(folder));
}
BENCHMARK(BM_BareEnumeration)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    scene(); // made before timing: 10,000 entries take a while to create

    // Both sides must see the same entries, or the comparison means nothing.
    const DirectoryListing listing = listDirectory("C:/");
    const EntryCounts bare = enumerateBare(platform::toHostPath("C:/"));
    if (listing.folderNames.size() != bare.folders || listing.imageNames.size() != bare.images ||
        bare.folders != entryCount / 10) {
        std::fprintf(
            stderr,
            "file_browser: the browser lists %zu folders and %zu images, the enumeration %zu and %zu\n",
            listing.folderNames.size(), listing.imageNames.size(), bare.folders, bare.images);
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto browser = reporter.timesOf("BM_BrowserFrame");
    const auto baseline = reporter.timesOf("BM_BareEnumeration");
    if (browser && baseline)
        std::printf("ratio browser frame / bare enumeration: %.2f wall clock, %.2f CPU (target <= 1.2)\n",
                    browser->real / baseline->real, browser->cpu / baseline->cpu);
    benchmark::Shutdown();
    return 0;
}
