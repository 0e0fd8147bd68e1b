/*
 * Runs a plugin through its host life cycle for the layout tests: load() connects and loads it,
 * frame() draws once and waits for writes, and the destructor releases it and removes the data
 * folder.
 */
#include "LayoutFixture.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "safefiles/SafeFiles.h"

namespace fs = std::filesystem;

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

LayoutFixture::LayoutFixture() = default;

LayoutFixture::~LayoutFixture() {
    // A fault hook left by a test would otherwise stay set for the next one.
    setAtomicWriteFaultHook(nullptr);
    if (plugin) releaseFromHost(*plugin, *runtime);
    std::error_code ignored;
    fs::remove_all(data, ignored);
}

void LayoutFixture::load() {
    if (plugin) {
        // The old plugin must go while its runtime still exists, which is replaced below.
        releaseFromHost(*plugin, *runtime);
        plugin.reset();
    }
    runtime = std::make_unique<HostRuntime>();
    runtime->dataOverride = data.string();
    linesSeen = 0;
    plugin = std::make_shared<Drawlet>();
    connectToHost(*plugin, *runtime);
    // Set before onLoad, so loading already runs on the test's time.
    plugin->layouts->clock = [this] { return now; };
    plugin->onLoad();
    frame();
    runtime->runDeferred();
}

void LayoutFixture::frame() {
    canvas.clear();
    runtime->runDrawables(canvas);
    plugin->layouts->finishWrites();
}

std::vector<std::string> LayoutFixture::newLines() {
    const auto& lines = runtime->logLines();
    std::vector<std::string> fresh(lines.begin() + static_cast<std::ptrdiff_t>(linesSeen), lines.end());
    linesSeen = lines.size();
    return fresh;
}

fs::path LayoutFixture::layoutPath(const std::string& name) const {
    return data / "layouts" / (name + ".json");
}
