// The layouts menu's clipboard import on arbitrary clipboard text, into a loaded plugin whose
// data folder is a scratch folder. A refused import leaves the items exactly as they were; an
// accepted one keeps every item's layer equal to its place in the list.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Drawlet/Drawlet.h"
#include "Drawlet/layouts/LayoutFormat.h"
#include "Drawlet/layouts/LayoutSession.h"
#include "platform/TemporaryFolder.h"
#include "pluginsdk/CVarManagerWrapper.h"
#include "pluginsdk/GameWrapper.h"
#include "pluginsdk/HostRuntime.h"

namespace {
namespace fs = std::filesystem;

struct LoadedPlugin {
    fs::path data;
    HostRuntime runtime;
    std::shared_ptr<Drawlet> plugin = std::make_shared<Drawlet>();

    LoadedPlugin() {
        data = platform::makeTemporaryFolder("drawlet-import-fuzz-");
        if (data.empty()) std::abort();
        runtime.dataOverride = data.string();
        plugin->cvarManager = runtime.makeCVarManager();
        plugin->gameWrapper = runtime.makeGameWrapper(1);
        plugin->onLoad();
    }
    ~LoadedPlugin() {
        std::error_code ignored;
        fs::remove_all(data, ignored);
    }
    static LoadedPlugin& loaded() {
        static LoadedPlugin instance;
        return instance;
    }
};

std::vector<std::string> itemRecords(Drawlet& plugin) {
    std::vector<std::string> records;
    for (const auto& item : plugin.canvasItems)
        records.push_back(itemRecordText(*item));
    return records;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Drawlet& plugin = *LoadedPlugin::loaded().plugin;
    // Additions pile up across inputs, and so do the records of unknown kinds kept beside them;
    // an empty layout now and then keeps every run alike.
    static unsigned inputs = 0;
    if (plugin.canvasItems.size() > 64 || ++inputs % 64 == 0) {
        plugin.layouts->import(R"({"version":1,"items":[]})", true);
        plugin.layouts->finishImport();
    }
    const bool replace = (data[0] & 1) != 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto before = itemRecords(plugin);
    plugin.layouts->import(text, replace);
    plugin.layouts->finishImport(); // parsed off the frame thread; lands as the next frame would

    if (!readLayoutText(text).layout && itemRecords(plugin) != before) std::abort();
    for (std::size_t i = 0; i < plugin.canvasItems.size(); ++i)
        if (plugin.canvasItems[i]->layer != static_cast<std::int32_t>(i)) std::abort();
    return 0;
}
