// One frame of the open image browser over folders of 1,000, 10,000 and 100,000 entries (folders,
// PNG and JPEG files, other files), against the floor: a readdir loop that reads each entry's name
// and type, which any listing of the folder costs at least. Both sides run interleaved; the
// printed ratio of CPU-time medians is the target, at most 1.2 at every size, and the browser's
// own time at 100,000 entries should stay under 2 ms, on average and on its longest frame. Every
// frame advances the UI clock by 1/60 s, as a game at 60 frames a second does, so the browser's
// once-a-second look at the folder is in the measure. The drive list the browser prints every
// frame goes to /dev/null.
//
//   build/bench/file_browser   (interleaved, 20 repetitions, CPU-time medians by default)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <imgui.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "BenchSupport.h"
#include "Drawlet/Drawlet.h"
#include "Drawlet/FixedText.h"
#include "Drawlet/images/DirectoryListing.h"
#include "Drawlet/images/FileBrowser.h"
#include "platform/Drives.h"
#include "pluginsdk/HostRuntime.h"

namespace {
namespace fs = std::filesystem;
constexpr int entryCounts[] = {1000, 10000, 100000};

// A tenth folders, six tenths images, the rest files the browser skips.
fs::path makeFolderOfEntries(int entryCount) {
    std::string pattern = (fs::temp_directory_path() / "drawlet-browser-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    const fs::path folder = pattern;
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

// One drive per size (c, d, e), the Dear ImGui frame and the plugin with its host console.
struct Scene {
    std::map<int, fs::path> folders;
    ImGuiContext* context = makeHeadlessImGuiContext();
    HostRuntime runtime;
    Drawlet plugin;
    std::shared_ptr<CanvasDrawTexture> item = std::make_shared<CanvasDrawTexture>();
    bool browserOpen = false; // the last frame drew the browser

    Scene() {
        platform::clearDrives();
        char letter = 'c';
        for (int count : entryCounts) {
            folders[count] = makeFolderOfEntries(count);
            platform::mapDrive(letter++, folders[count]);
        }
        plugin.cvarManager = runtime.makeCVarManager();
        QuietStdout quiet;
        frame(true);
    }
    ~Scene() {
        ImGui::DestroyContext(context);
        for (const auto& [count, folder] : folders)
            fs::remove_all(folder);
    }

    static std::string driveOf(int count) {
        int index = 0;
        while (entryCounts[index] != count)
            ++index;
        return std::string(1, char('c' + index)) + ":/";
    }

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

// The browser stays open on the size's drive; the first frame there, which the user pays once
// per folder visit, is left out of the measure. The longest frame is what a player sees as a
// hitch: the once-a-second reading of the folder falls on some frames and not on others.
void BM_BrowserFrame(benchmark::State& state) {
    Scene& s = scene();
    QuietStdout quiet;
    writeFixedText(textureBrowserState.currentDirectory, Scene::driveOf(int(state.range(0))));
    s.frame();
    double longest = 0;
    for (auto _ : state) {
        const double starts = cpuSeconds();
        s.frame();
        longest = std::max(longest, cpuSeconds() - starts);
    }
    state.counters["longest_ms"] = longest * 1e3;
    if (!s.browserOpen) state.SkipWithError("the browser is not open");
    if (!s.runtime.logLines().empty()) state.SkipWithError(s.runtime.logLines().front().c_str());
}
BENCHMARK(BM_BrowserFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

struct EntryCounts {
    std::size_t folders = 0;
    std::size_t nameBytes = 0;
};

// The floor: each entry's name and type and nothing else. A file system that does not give the
// type with the name costs a stat, as it does the browser.
EntryCounts readFolderFloor(const fs::path& folder) {
    EntryCounts counts;
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr) throw std::runtime_error("cannot open " + folder.string());
    while (const dirent* entry = ::readdir(directory)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        counts.nameBytes += std::strlen(name);
        bool folderEntry = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat status {};
            folderEntry = ::fstatat(::dirfd(directory), name, &status, 0) == 0 && S_ISDIR(status.st_mode);
        }
        if (folderEntry) ++counts.folders;
    }
    ::closedir(directory);
    return counts;
}

void BM_ReaddirFloor(benchmark::State& state) {
    const fs::path& folder = scene().folders.at(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(readFolderFloor(folder));
}
BENCHMARK(BM_ReaddirFloor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Both sides must see the same entries, and the browser all the images made, or the comparison
// means nothing.
bool sameEntries(int count) {
    std::size_t images = 0;
    for (int i = 0; i < count; ++i)
        if (i % 10 != 0 && i % 9 != 6 && i % 9 != 7) ++images; // not ".txt" nor ".gif"
    const DirectoryListing listing = listDirectory(Scene::driveOf(count));
    const EntryCounts floor = readFolderFloor(scene().folders.at(count));
    if (listing.folderNames.size() == floor.folders && floor.folders == std::size_t(count / 10) &&
        listing.imageNames.size() == images)
        return true;
    std::fprintf(stderr,
                 "file_browser: at %d entries the browser lists %zu folders and %zu images, the floor reads "
                 "%zu folders, %zu images were made\n",
                 count, listing.folderNames.size(), listing.imageNames.size(), floor.folders, images);
    return false;
}
} // namespace

// Prints the console table, then per size the ratio of the two CPU-time medians.
int main(int argc, char** argv) {
    std::vector<char*> args = withDefaultFlags(argc, argv);
    int argCount = int(args.size());
    benchmark::Initialize(&argCount, args.data());
    if (benchmark::ReportUnrecognizedArguments(argCount, args.data())) return 1;
    scene(); // made before timing: 111,000 entries take a while to create
    for (int count : entryCounts)
        if (!sameEntries(count)) return 1;

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int count : entryCounts) {
        const std::string size = std::to_string(count);
        const auto browser = reporter.timesOf("BM_BrowserFrame", size);
        const auto floor = reporter.timesOf("BM_ReaddirFloor", size);
        if (browser && floor)
            std::printf("ratio browser frame / readdir floor at %d entries (CPU time): %.2f (target <= 1.2); "
                        "browser frame %.3f ms, longest %.3f ms\n",
                        count, browser->cpu / floor->cpu, browser->cpu, browser->counters.at("longest_ms"));
    }
    benchmark::Shutdown();
    return 0;
}
