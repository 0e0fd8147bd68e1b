#include "Drawlet/layouts/LayoutSession.h"

#include <chrono>
#include <imgui.h>

#include "Drawlet/Drawlet.h"
#include "Drawlet/anchors/AnchorMoves.h"
#include "Drawlet/anchors/Anchoring.h"
#include "Drawlet/canvas/ItemKinds.h"
#include "Drawlet/editing/Editing.h"
#include "Drawlet/groups/ItemGroups.h"
#include "Drawlet/images/LoadProblems.h"
#include "Drawlet/layouts/LayoutFileText.h"
#include "Drawlet/layouts/ScreenFit.h"
#include "Drawlet/live/LiveData.h"
#include "pluginsdk/CVarManagerWrapper.h"
#include "pluginsdk/GameWrapper.h"

namespace {
double hostTime() {
    if (ImGui::GetCurrentContext() != nullptr) return ImGui::GetTime();
    using Seconds = std::chrono::duration<double>;
    return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Images are loaded as the panels' "Apply Texture" loads them, their lines logged and a missing
// file keeping the item, but decoded off the frame thread. An image applied while the file was
// decoded stays.
template <class Kind>
void requestImage(ImageLoads& loads, const std::shared_ptr<Kind>& item,
                  const std::function<void(Kind&, TextureFileLoad&)>& landed) {
    loads.request(item, std::string(item->texturePath),
                  [weak = std::weak_ptr<Kind>(item), landed](TextureFileLoad& load) {
                      if (const auto kept = weak.lock()) landed(*kept, load);
                  });
}

const std::string lastOpenJob = "/last open"; // a writer job's name no layout can have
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
    store_.removeStaleTemporaries();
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
    opening_.drop(); // a layout still being read or imported is not put in place any more
    importing_.drop();
    finishWrites();
    unloading_ = true;
    if (unsaved_ && autosave() && store_.available()) writeCurrent(name_, Write::AtOnce);
    unloading_ = false;
}

void LayoutSession::tick() {
    if (opening_.ready()) landOpen();
    if (importing_.ready()) landImport();
    images_.land();
    reportWrites();
    if (!unsaved_ || editing_ || failedSinceChange_ || !autosave() || !store_.available()) return;
    if (clock() - lastChange_ < autosaveDelay) return;
    writeCurrent(name_, Write::Autosave);
}

bool LayoutSession::autosave() const {
    const CVarWrapper variable = plugin_.cvarManager->getCvar(autosaveVariable);
    return !variable.IsNull() && variable.getStringValue() != "0";
}

void LayoutSession::setAutosave(bool on) {
    plugin_.cvarManager->getCvar(autosaveVariable).setValue(on ? 1.0f : 0.0f); // "1" or "0"
}

void LayoutSession::itemsChanged(std::string_view) {
    ++changes_;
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
        const auto found = announced_.find(outcome.name);
        const bool announced = found != announced_.end();
        const bool toConsole = announced && found->second;
        if (announced) announced_.erase(found);
        if (outcome.failure == layoutNameTaken && freshName(outcome.name)) {
            nameTaken(outcome.name);
            // The player asked for this save: it goes on under the free name, not at the next autosave.
            if (toConsole) writeCurrent(name_, Write::MenuSave);
            continue;
        }
        if (outcome.failure.empty()) {
            if (outcome.name == name_) nameIsNew_ = false;
            if (announced) report("Layout saved : " + outcome.name, toConsole);
            continue;
        }
        if (outcome.name == lastOpenJob) {
            // A folder that refused the layout refuses this too: one line is enough.
            if (!failedSinceChange_)
                report("Layouts : the last open layout was not recorded: " + outcome.failure, true);
            continue;
        }
        // A change made since this write was given is still to be tried.
        if (changes_ == changesAtSubmit_) failedSinceChange_ = true;
        if (outcome.name == name_) unsaved_ = true;
        notSaved(outcome.name, outcome.failure);
    }
    reportStoreNotes();
}

void LayoutSession::reportStoreNotes() {
    for (const std::string& line : store_.takeNotes())
        report(line, true);
}

void LayoutSession::notSaved(const std::string& name, const std::string& why) {
    const std::string path = store_.pathOf(name).string();
    if (unloading_)
        report("error : Layout " + path + " not saved at unload (" + why + "): its changes are lost", true);
    else
        report("Layout " + path + " not saved: " + why, true);
}

// Another host saved a new layout of the same name first: this one moves to the next free name.
void LayoutSession::nameTaken(const std::string& name) {
    name_ = freeName();
    unsaved_ = true;
    lastChange_ = clock() - autosaveDelay;
    report("Layout " + name + " was taken by another host meanwhile; this layout is saved as " + name_, true);
}

void LayoutSession::recordLastOpen(const std::string& name) {
    writer_.submit(lastOpenJob, [store = store_, name]() mutable { return store.setLastOpen(name); });
}

bool LayoutSession::writeCurrent(const std::string& name, Write how, const std::string& replacing) {
    if (!store_.available()) {
        report("Layouts : the host gave no data folder, nothing saved", true);
        return false;
    }
    // An earlier write of the file must not land after this one.
    if (how == Write::AtOnce) finishWrites();
    // A file that could not be read is kept as it was, beside the new one.
    if (unreadable_.count(name) != 0 && store_.exists(name)) {
        finishWrites();
        if (const std::string failed = store_.keepAside(name); !failed.empty()) {
            failedSinceChange_ = true;
            notSaved(name, failed);
            return false;
        }
    }
    unreadable_.erase(name);
    kept_.rebind(plugin_.canvasItems);
    std::string tooLarge;
    std::optional<std::string> fileText =
        layoutFileText(Layout{plugin_.canvasItems, canvasSize(), kept_, plugin_.live->testValues(),
                              plugin_.anchoring->scaling()},
                       tooLarge);
    if (!fileText) {
        failedSinceChange_ = true;
        notSaved(name, unloading_ ? tooLarge : tooLarge + "; the file and the items are as they were");
        return false;
    }
    std::string text = std::move(*fileText);
    const bool fresh = freshName(name);
    if (how != Write::AtOnce) {
        changesAtSubmit_ = changes_;
        writer_.submit(name, [store = store_, name, fresh, replacing, text = std::move(text)]() mutable {
            std::string failed = store.write(name, text, fresh);
            // Only once the new file is whole; a stray file left by a failed removal is harmless.
            if (failed.empty() && !replacing.empty() && store.exists(replacing)) store.remove(replacing);
            return failed;
        });
        // A save still waiting may be replaced by this one: its line comes with this one's result.
        if (how != Write::LeavingIt) announced_[name] |= how == Write::MenuSave;
        if (how == Write::MenuSave) status = "Saving " + name + "...";
        if (how == Write::LeavingIt) return true;
        name_ = name;
        unsaved_ = false;
        recordLastOpen(name_);
        return true;
    }
    std::string failed = store_.write(name, text, fresh);
    if (failed == layoutNameTaken) {
        nameTaken(name);
        return writeCurrent(name_, how);
    }
    reportStoreNotes();
    if (!failed.empty()) {
        failedSinceChange_ = true;
        notSaved(name, failed);
        return false;
    }
    nameIsNew_ = false;
    name_ = name;
    unsaved_ = false;
    store_.setLastOpen(name_);
    return true;
}

void LayoutSession::replaceItems(Layout layout) {
    // Its anchored items stand on the canvas it was made on until the next frame moves them.
    plugin_.anchoring->standOn(layout.canvasSize);
    plugin_.anchoring->takeScaling(layout.anchorScaling);
    kept_ = std::move(layout.kept);
    plugin_.live->setTestValues(std::move(layout.testValues));
    plugin_.canvasItems = std::move(layout.items);
    plugin_.selectedIndex = static_cast<std::int32_t>(plugin_.canvasItems.size()) - 1;
    requestImages(plugin_.canvasItems);
}

namespace {
// The items that name an image file, picked where the list was built (any thread).
std::vector<std::shared_ptr<CanvasItem>>
texturedItems(const std::vector<std::shared_ptr<CanvasItem>>& items) {
    std::vector<std::shared_ptr<CanvasItem>> textured;
    for (const auto& item : items) {
        visitKind(*item, [&](auto& kind) {
            using Kind = std::remove_reference_t<decltype(kind)>;
            if constexpr (KindTraits<Kind>::hasImage) {
                if (*kind.texturePath) textured.push_back(item);
            }
        });
    }
    return textured;
}
} // namespace

void LayoutSession::requestImages(const std::vector<std::shared_ptr<CanvasItem>>& items) {
    auto landed = [this](auto& item, TextureFileLoad& load) {
        for (const std::string& line : load.lines)
            plugin_.cvarManager->log(line);
        if (!load.image || item.image) return;
        item.image = std::move(load.image);
        item.loaded = true;
        plugin_.loadProblems->made(item.image, std::move(load.path), false);
        plugin_.editing->history.imageLanded(item);
    };
    // By the kind each item carries: a type test per item cost milliseconds on a large import.
    for (const auto& item : items) {
        visitKind(*item, [&](auto& kind) {
            using Kind = std::remove_reference_t<decltype(kind)>;
            if constexpr (KindTraits<Kind>::hasImage) {
                if (*kind.texturePath)
                    requestImage<Kind>(images_, std::static_pointer_cast<Kind>(item), landed);
            }
        });
    }
}

void LayoutSession::finishImages() {
    images_.finish();
}

void LayoutSession::newLayout() {
    finishOpen(); // every choice takes effect in the order made
    finishImport();
    if (unsaved_ && autosave() && store_.available()) writeCurrent(name_, Write::LeavingIt);
    plugin_.canvasItems.clear();
    plugin_.selectedIndex = -1;
    kept_ = {};
    plugin_.live->setTestValues({});
    plugin_.anchoring->takeScaling(AnchorScaling::KeepPixels);
    name_ = freeName(name_); // the name left may still be on its way to the disk
    nameIsNew_ = true;
    namedByPlugin_ = true;
    unsaved_ = false;
    screenChange.reset();
    plugin_.itemChanges.replaced();
    report("New layout : " + name_, false);
}

void LayoutSession::open(const std::string& name) {
    finishOpen(); // an earlier choice lands first, as it was made first
    finishImport();
    finishWrites(); // the file as last saved
    openingName_ = name;
    opening_.start([store = store_, name] {
        ReadLayout read;
        const FileRead file = store.read(name);
        if (!file.bytes) {
            read.reading.refusal = file.error;
            return read;
        }
        read.reading = readLayoutText(*file.bytes);
        if (read.reading.layout) {
            read.records = UndoHistory::recordsOf(read.reading.layout->items);
            read.sizeProblem = layoutSizeProblem(*read.reading.layout);
        }
        return read;
    });
}

void LayoutSession::finishOpen() {
    if (opening_.started()) landOpen();
}

void LayoutSession::finishImport() {
    if (importing_.started()) landImport();
}

void LayoutSession::landOpen() {
    ReadLayout read = opening_.take();
    LayoutReading& reading = read.reading;
    const std::string name = std::move(openingName_);
    if (!reading.layout) {
        unreadable_.insert(name);
        report("Layout " + store_.pathOf(name).string() + " not opened: " + reading.refusal, true);
        return;
    }
    // The layout being left keeps its changes, those made while the new one was read included.
    if (unsaved_ && autosave()) writeCurrent(name_, Write::LeavingIt);
    for (const std::string& note : reading.notes)
        plugin_.cvarManager->log("Layout " + store_.pathOf(name).string() + " : " + note);
    if (!read.sizeProblem.empty())
        plugin_.cvarManager->log("Layout " + store_.pathOf(name).string() +
                                 " cannot be saved again as it is: " + read.sizeProblem);
    const Vector2 madeOn = reading.layout->canvasSize;
    replaceItems(std::move(*reading.layout));
    plugin_.editing->history.prepareReplacement(std::move(read.records));
    name_ = name;
    nameIsNew_ = false;
    namedByPlugin_ = false;
    unsaved_ = false;
    recordLastOpen(name_);
    offerFit(madeOn, 0);
    plugin_.itemChanges.replaced();
    report("Layout opened : " + name_, false);
}

void LayoutSession::offerFit(Vector2 madeOn, std::size_t from) {
    const auto& items = plugin_.canvasItems;
    const Vector2 shownOn = canvasSize();
    if (madeOn.x <= 0 || madeOn.y <= 0 || shownOn.x <= 0 || madeOn == shownOn || items.size() <= from) {
        screenChange.reset();
        return;
    }
    // Anchored items follow their anchors whatever the choice.
    std::vector<std::weak_ptr<CanvasItem>> unanchored;
    for (std::size_t i = from; i < items.size(); ++i)
        if (items[i]->screenAnchor == ScreenAnchor::None) unanchored.push_back(items[i]);
    if (unanchored.empty()) return screenChange.reset();
    screenChange = ScreenChange{madeOn, shownOn, std::move(unanchored)};
}

void LayoutSession::save() {
    finishOpen();
    finishImport();
    if (writeCurrent(name_, Write::MenuSave)) namedByPlugin_ = false;
}

void LayoutSession::saveAs(const std::string& name) {
    finishOpen();
    finishImport();
    if (const std::string bad = checkLayoutName(name); !bad.empty()) return report("Not saved: " + bad, true);
    // A name the plugin gave was only ever autosaved: its file goes once the new one is written.
    const bool leavesStray = namedByPlugin_ && name != name_;
    if (writeCurrent(name, Write::MenuSave, leavesStray ? name_ : std::string())) namedByPlugin_ = false;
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
        recordLastOpen(name);
    }
    report("Layout renamed : " + name_ + " -> " + name, true);
    name_ = name;
    nameIsNew_ = false;
    namedByPlugin_ = false;
}

void LayoutSession::removeCurrent() {
    finishOpen();
    finishImport();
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
    return writeLayoutText(Layout{plugin_.canvasItems, canvasSize(), kept_, plugin_.live->testValues(),
                                  plugin_.anchoring->scaling()},
                           false);
}

void LayoutSession::import(std::string_view text, bool replace) {
    finishOpen();
    finishImport();
    // Refused before the text is copied or parsed, as a file of that size would be.
    if (text.size() > layoutFileLimit)
        return report("Import refused: the clipboard text is larger than " + std::to_string(layoutFileLimit) +
                          " bytes (16 MiB), as no layout file may be",
                      true);
    importReplaces_ = replace;
    // Everything that reads the whole import is done here, off the frame thread: its landing
    // only moves the items in.
    importing_.start([text = std::string(text), replace] {
        ReadImport read;
        read.reading = readLayoutText(text);
        if (read.reading.layout) {
            read.records = UndoHistory::Addition(read.reading.layout->items);
            read.textured = texturedItems(read.reading.layout->items);
            if (replace) read.sizeProblem = layoutSizeProblem(*read.reading.layout);
        }
        return read;
    });
    status = "Importing...";
}

void LayoutSession::landImport() {
    ReadImport read = importing_.take();
    LayoutReading& reading = read.reading;
    if (!reading.layout)
        return report("Import refused: the clipboard holds no layout (" + reading.refusal + ")", true);
    const std::string problem = importReplaces_ ? read.sizeProblem : combinedSizeProblem(*reading.layout);
    if (!problem.empty()) return report("Import refused: " + problem, true);
    for (const std::string& note : reading.notes)
        plugin_.cvarManager->log("Import : " + note);
    const Vector2 madeOn = reading.layout->canvasSize;
    Layout imported = std::move(*reading.layout);
    // Its anchored items take their places on this canvas before they arrive; the records made
    // for them beforehand would not restore them so.
    if (relayItems(imported.items, madeOn, canvasSize(), imported.anchorScaling) > 0)
        read.records = UndoHistory::Addition();
    if (importReplaces_) plugin_.anchoring->takeScaling(imported.anchorScaling);
    // The items are moved in, not copied, and touched only where their layer changes: a large
    // import lands in one frame.
    const std::size_t from = importReplaces_ ? 0 : plugin_.canvasItems.size();
    if (importReplaces_) {
        plugin_.canvasItems = std::move(imported.items); // read with their layers in list order
        kept_ = std::move(imported.kept);
        plugin_.live->setTestValues(std::move(imported.testValues));
    } else {
        kept_.append(imported.kept, from);
        TestValues values = plugin_.live->testValues();
        values.addMissing(imported.testValues);
        plugin_.live->setTestValues(std::move(values));
        for (const auto& item : imported.items)
            item->layer += static_cast<std::int32_t>(from);
        plugin_.canvasItems.insert(plugin_.canvasItems.end(), std::make_move_iterator(imported.items.begin()),
                                   std::make_move_iterator(imported.items.end()));
        // Records made as the items were read would bring back the groups' old names.
        if (regroupAdded(plugin_.canvasItems, from)) read.records = {};
    }
    plugin_.selectedIndex = static_cast<std::int32_t>(plugin_.canvasItems.size()) - 1;
    requestImages(read.textured);
    offerFit(madeOn, from);
    plugin_.editing->history.prepareAddition(std::move(read.records));
    plugin_.itemChanges.changed("Import");
    report("Imported " + std::string(importReplaces_ ? "in place of the layout" : "beside the items"), true);
}

std::string LayoutSession::combinedSizeProblem(const Layout& imported) const {
    Layout combined{plugin_.canvasItems, canvasSize(), kept_, {}, plugin_.anchoring->scaling()};
    combined.items.insert(combined.items.end(), imported.items.begin(), imported.items.end());
    combined.kept.append(imported.kept, plugin_.canvasItems.size());
    return layoutSizeProblem(combined);
}

void LayoutSession::fitToScreen() {
    if (!screenChange) return;
    std::vector<std::shared_ptr<CanvasItem>> items;
    for (const auto& weak : screenChange->items)
        if (auto item = weak.lock()) items.push_back(std::move(item));
    fitItemsToScreen(items, screenChange->madeOn, screenChange->shownOn);
    screenChange.reset();
    plugin_.itemChanges.changed("Fit to this screen");
}

void LayoutSession::keepPixelPositions() {
    screenChange.reset();
}

std::string LayoutSession::freeName(const std::string& taken) const {
    for (int n = 1;; ++n) {
        std::string name = "Layout " + std::to_string(n);
        if (name != taken && !store_.exists(name)) return name;
    }
}

Vector2 LayoutSession::canvasSize() const {
    if (ImGui::GetCurrentContext() == nullptr) return {0, 0};
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    return {static_cast<std::int32_t>(size.x), static_cast<std::int32_t>(size.y)};
}
