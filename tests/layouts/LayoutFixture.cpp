#include "LayoutFixture.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "Drawlet/frame/SelectionDrag.h"
#include "platform/Input.h"
#include "platform/TemporaryFolder.h"
#include "pluginsdk/CVarManagerWrapper.h"
#include "pluginsdk/GameWrapper.h"
#include "pluginsdk/SafeFiles.h"

namespace fs = std::filesystem;

fs::path makeScratchFolder() {
    fs::path folder = platform::makeTemporaryFolder("drawlet-layouts-");
    if (folder.empty()) throw std::runtime_error("no temporary folder");
    return folder;
}

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

LayoutFixture::LayoutFixture() {
    platform::resetInput();
    mouseDown = false;
    pointerDrag = {};
}

LayoutFixture::~LayoutFixture() {
    setAtomicWriteFaultHook(nullptr);
    if (plugin) {
        plugin->onUnload();
        runtime->dropDrawables(1);
        runtime->dropDeferred(1);
    }
    std::error_code ignored;
    fs::remove_all(data, ignored);
}

void LayoutFixture::load() {
    if (plugin) {
        plugin->onUnload();
        runtime->dropDrawables(1);
        runtime->dropDeferred(1);
        plugin.reset();
    }
    runtime = std::make_unique<HostRuntime>();
    runtime->dataOverride = data.string();
    linesSeen = 0;
    plugin = std::make_shared<Drawlet>();
    plugin->cvarManager = runtime->makeCVarManager();
    plugin->gameWrapper = runtime->makeGameWrapper(1);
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
