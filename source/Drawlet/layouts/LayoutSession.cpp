#include "Drawlet/layouts/LayoutSession.h"

#include <chrono>
#include <imgui.h>

#include "Drawlet/Drawlet.h"
#include "Drawlet/canvas/ItemKinds.h"
#include "Drawlet/editing/Editing.h"
#include "Drawlet/images/TextureLoading.h"
#include "Drawlet/layouts/ScreenFit.h"
#include "pluginsdk/CVarManagerWrapper.h"
#include "pluginsdk/GameWrapper.h"

namespace {
double hostTime() {
    if (ImGui::GetCurrentContext() != nullptr) return ImGui::GetTime();
    using Seconds = std::chrono::duration<double>;
    return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Images are loaded as the panels' "Apply Texture" loads them: a missing file keeps the item.
// Returns whether it loaded one.
bool loadTexture(Drawlet& plugin, const std::shared_ptr<CanvasItem>& item) {
    bool loads = false;
    visitKind(*item, [&](auto& kind) {
        using Kind = std::remove_reference_t<decltype(kind)>;
        if constexpr (KindTraits<Kind>::hasImage) {
            loads = *kind.texturePath != '\0';
            if (loads) loadItemTexture(*plugin.cvarManager, kind);
        }
    });
    return loads;
}
} // namespace

LayoutSession::LayoutSession(Drawlet& plugin) : clock(&hostTime), plugin_(plugin) {
    plugin_.itemChanges.subscribe(*this);
}

LayoutSession::~LayoutSession() {
    plugin_.itemChanges.unsubscribe(*this);
}

void LayoutSession::start() {
    plugin_.cvarManager->registerCvar(autosaveVariable, "1", "Save and restore the layout automatically",
                                      true, true, 0.0f, true, 1.0f, true);
    store_ = LayoutStore(plugin_.gameWrapper->GetDataFolder());
    if (!store_.available()) return;
    name_ = freeName();
    // The host applies its saved configuration after every plugin's load, so the setting is
    // read once the first frame has run.
    plugin_.gameWrapper->Execute([this](GameWrapper*) {
        if (!autosave()) return;
        // The host is loading: the layout is in place before the first frame that shows it.
        if (const auto last = store_.lastOpen(); last && store_.exists(*last)) {
            open(*last);
            finishOpen();
        }
    });
}

void LayoutSession::stop() {
    if (opening_.valid()) opening_.wait(); // a layout still being read is not opened any more
    opening_ = {};
    finishWrites();
    if (unsaved_ && autosave() && !failedSinceChange_ && store_.available()) writeCurrent(name_, true);
}

void LayoutSession::tick() {
    if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        landOpen();
    reportWrites();
    if (!unsaved_ || editing_ || failedSinceChange_ || !autosave() || !store_.available()) return;
    if (clock() - lastChange_ < autosaveDelay) return;
    writeCurrent(name_, true, true);
}

bool LayoutSession::autosave() const {
    const CVarWrapper variable = plugin_.cvarManager->getCvar(autosaveVariable);
    return !variable.IsNull() && variable.getStringValue() != "0";
}

void LayoutSession::setAutosave(bool on) {
    plugin_.cvarManager->getCvar(autosaveVariable).setValue(on ? "1" : "0");
}

void LayoutSession::itemsChanged(std::string_view) {
    unsaved_ = true;
    failedSinceChange_ = false;
    lastChange_ = clock();
}

void LayoutSession::editBegan() {
    editing_ = true;
}

void LayoutSession::editEnded() {
    editing_ = false;
    lastChange_ = clock();
}

void LayoutSession::report(const std::string& line, bool console) {
    status = line;
    if (console) plugin_.cvarManager->log(line);
}

void LayoutSession::finishWrites() {
    writer_.finish();
    reportWrites();
}

void LayoutSession::reportWrites() {
    for (const BackgroundWriter::Outcome& outcome : writer_.takeOutcomes()) {
        if (outcome.failure.empty()) continue;
        failedSinceChange_ = true;
        if (outcome.name == name_) unsaved_ = true;
        report("Layout " + store_.pathOf(outcome.name).string() + " not saved: " + outcome.failure, true);
    }
}

bool LayoutSession::writeCurrent(const std::string& name, bool quiet, bool inBackground) {
    if (!store_.available()) {
        report("Layouts : the host gave no data folder, nothing saved", true);
        return false;
    }
    // An earlier write of the file must not land after this one.
    if (!inBackground) finishWrites();
    // A file that could not be read is kept as it was, beside the new one.
    if (unreadable_.count(name) != 0 && store_.exists(name)) {
        finishWrites();
        if (const std::string failed = store_.keepAside(name); !failed.empty()) {
            failedSinceChange_ = true;
            report("Layout " + store_.pathOf(name).string() + " not saved: " + failed, true);
            return false;
        }
    }
    unreadable_.erase(name);
    std::string text = writeLayoutText(Layout{plugin_.canvasItems, canvasSize()}, true);
    if (inBackground) {
        writer_.submit(name, [store = store_, name, text = std::move(text)]() mutable {
            if (std::string failed = store.write(name, text); !failed.empty()) return failed;
            store.setLastOpen(name);
            return std::string();
        });
        name_ = name;
        unsaved_ = false;
        report("Layout saved : " + name_, !quiet);
        return true;
    }
    if (const std::string failed = store_.write(name, text); !failed.empty()) {
        failedSinceChange_ = true;
        report("Layout " + store_.pathOf(name).string() + " not saved: " + failed, true);
        return false;
    }
    name_ = name;
    unsaved_ = false;
    store_.setLastOpen(name_);
    report("Layout saved : " + name_, !quiet);
    return true;
}

void LayoutSession::replaceItems(Layout layout, UndoHistory::Records* records) {
    plugin_.canvasItems = std::move(layout.items);
    plugin_.selectedIndex = static_cast<std::int32_t>(plugin_.canvasItems.size()) - 1;
    for (std::size_t i = 0; i < plugin_.canvasItems.size(); ++i)
        if (loadTexture(plugin_, plugin_.canvasItems[i]) && records && i < records->size())
            (*records)[i] = nullptr;
}

void LayoutSession::newLayout() {
    finishOpen(); // every choice takes effect in the order made
    if (unsaved_ && autosave() && store_.available()) writeCurrent(name_, true);
    plugin_.canvasItems.clear();
    plugin_.selectedIndex = -1;
    name_ = freeName();
    unsaved_ = false;
    screenChange.reset();
    plugin_.itemChanges.replaced();
    report("New layout : " + name_, false);
}

void LayoutSession::open(const std::string& name) {
    finishOpen();   // an earlier choice lands first, as it was made first
    finishWrites(); // the file as last saved
    openingName_ = name;
    opening_ = std::async(std::launch::async, [store = store_, name] {
        ReadLayout read;
        const FileRead file = store.read(name);
        if (!file.bytes) {
            read.reading.refusal = file.error;
            return read;
        }
        read.reading = readLayoutText(*file.bytes);
        if (read.reading.layout) read.records = UndoHistory::recordsOf(read.reading.layout->items);
        return read;
    });
}

void LayoutSession::finishOpen() {
    if (opening_.valid()) landOpen();
}

void LayoutSession::landOpen() {
    ReadLayout read = opening_.get();
    LayoutReading& reading = read.reading;
    const std::string name = std::move(openingName_);
    if (!reading.layout) {
        unreadable_.insert(name);
        report("Layout " + store_.pathOf(name).string() + " not opened: " + reading.refusal, true);
        return;
    }
    // The layout being left keeps its changes, those made while the new one was read included.
    if (unsaved_ && autosave()) writeCurrent(name_, true, true);
    for (const std::string& note : reading.notes)
        plugin_.cvarManager->log("Layout " + store_.pathOf(name).string() + " : " + note);
    const Vector2 madeOn = reading.layout->canvasSize;
    replaceItems(std::move(*reading.layout), &read.records);
    plugin_.editing->history.prepareReplacement(std::move(read.records));
    name_ = name;
    unsaved_ = false;
    store_.setLastOpen(name_);
    const Vector2 shownOn = canvasSize();
    if (madeOn.x > 0 && madeOn.y > 0 && shownOn.x > 0 && !(madeOn == shownOn))
        screenChange = ScreenChange{madeOn, shownOn};
    else
        screenChange.reset();
    plugin_.itemChanges.replaced();
    report("Layout opened : " + name_, false);
}

void LayoutSession::save() {
    finishOpen();
    writeCurrent(name_, false);
}

void LayoutSession::saveAs(const std::string& name) {
    finishOpen();
    if (const std::string bad = checkLayoutName(name); !bad.empty()) return report("Not saved: " + bad, true);
    writeCurrent(name, false);
}

void LayoutSession::rename(const std::string& name) {
    finishOpen();
    if (const std::string bad = checkLayoutName(name); !bad.empty())
        return report("Not renamed: " + bad, true);
    if (name == name_) return;
    finishWrites();
    if (store_.exists(name)) return report("Not renamed: a layout named \"" + name + "\" exists", true);
    if (store_.exists(name_)) {
        if (const std::string failed = store_.rename(name_, name); !failed.empty())
            return report("Layout " + name_ + " not renamed: " + failed, true);
        store_.setLastOpen(name);
    }
    report("Layout renamed : " + name_ + " -> " + name, true);
    name_ = name;
}

void LayoutSession::removeCurrent() {
    finishOpen();
    const std::string removed = name_;
    finishWrites();
    if (store_.exists(removed))
        if (const std::string failed = store_.remove(removed); !failed.empty())
            return report("Layout " + removed + " not deleted: " + failed, true);
    unsaved_ = false;
    newLayout();
    report("Layout deleted : " + removed, true);
}

std::string LayoutSession::exportText() const {
    return writeLayoutText(Layout{plugin_.canvasItems, canvasSize()}, false);
}

void LayoutSession::import(std::string_view text, bool replace) {
    finishOpen();
    LayoutReading reading = readLayoutText(text);
    if (!reading.layout)
        return report("Import refused: the clipboard holds no layout (" + reading.refusal + ")", true);
    for (const std::string& note : reading.notes)
        plugin_.cvarManager->log("Import : " + note);
    if (replace) {
        replaceItems(std::move(*reading.layout));
    } else {
        Layout added = std::move(*reading.layout);
        for (auto& item : added.items) {
            item->layer = static_cast<std::int32_t>(plugin_.canvasItems.size());
            plugin_.canvasItems.push_back(item);
        }
        plugin_.selectedIndex = static_cast<std::int32_t>(plugin_.canvasItems.size()) - 1;
        for (const auto& item : added.items)
            loadTexture(plugin_, item);
    }
    plugin_.itemChanges.changed("Import");
    report("Imported " + std::string(replace ? "in place of the layout" : "beside the items"), true);
}

void LayoutSession::fitToScreen() {
    if (!screenChange) return;
    fitItemsToScreen(plugin_.canvasItems, screenChange->madeOn, screenChange->shownOn);
    screenChange.reset();
    plugin_.itemChanges.changed("Fit to this screen");
}

void LayoutSession::keepPixelPositions() {
    screenChange.reset();
}

std::string LayoutSession::freeName() const {
    for (int n = 1;; ++n) {
        std::string name = "Layout " + std::to_string(n);
        if (!store_.exists(name)) return name;
    }
}

Vector2 LayoutSession::canvasSize() const {
    if (ImGui::GetCurrentContext() == nullptr) return {0, 0};
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    return {static_cast<std::int32_t>(size.x), static_cast<std::int32_t>(size.y)};
}
