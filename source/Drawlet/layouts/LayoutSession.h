#pragma once
// The open layout: its name, whether it has unsaved changes, the named layouts in the plugin's
// data folder, autosave after the last change and the restore of the last layout at load.
// The editor's "Layouts" menu works through here.
//
// Files are read, parsed, written and decoded off the frame thread (BackgroundWork.h says what
// runs where); their results land at the first frame after they are ready.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Drawlet/canvas/ItemChanges.h"
#include "Drawlet/editing/UndoHistory.h"
#include "Drawlet/layouts/BackgroundWork.h"
#include "Drawlet/layouts/BackgroundWriter.h"
#include "Drawlet/layouts/ImageLoads.h"
#include "Drawlet/layouts/LayoutFormat.h"
#include "Drawlet/layouts/LayoutStore.h"

class Drawlet;

constexpr const char* autosaveVariable = "drawlet_autosave_layout";
constexpr double autosaveDelay = 1.0; // seconds of host time after the last change

class LayoutSession : public ItemChangeListener {
  public:
    explicit LayoutSession(Drawlet& plugin);
    ~LayoutSession() override;

    void start(); // at load: the data folder, the setting, and the restore (deferred to the host)
    // At unload: a pending change is saved at once, also after failed saves, and every write is
    // finished. If that save fails too, one line starting "error : " says the changes are lost.
    void stop();
    // Every overlay frame: puts a layout read or an import parsed since in place, gives the
    // images decoded since to their items, reports finished writes, and saves once the last
    // change is autosaveDelay old.
    void tick();
    // Waits for the autosaves still being written (they run off the frame thread) and reports
    // their failures.
    void finishWrites();
    // Waits for the layout being read, if any, and puts it in place as a frame would.
    void finishOpen();
    void finishImport(); // the same for an import being parsed
    void finishImages(); // waits for the images being decoded and gives them to their items

    std::function<double()> clock; // host time in seconds (Dear ImGui's, else a steady clock)

    // --- the menu's operations; each says what it did in `status` and, for failures, the console
    void newLayout();
    void open(const std::string& name); // starts the read; the result comes with a later frame
    void save(); // written off the frame thread; "Layout saved : NAME" once it is written
    // As save; a layout named by the plugin ("Layout 2") and only ever autosaved leaves no file
    // behind under that name.
    void saveAs(const std::string& name);
    void rename(const std::string& name);
    void removeCurrent();
    std::string exportText() const; // the whole layout as one compact line
    // Parsed off the frame thread; the items and the one-line result come on a later frame.
    void import(std::string_view text, bool replace);

    // --- a layout opened or imported from a canvas of another size waits for the user's choice
    struct ScreenChange {
        Vector2 madeOn, shownOn;
        std::vector<std::weak_ptr<CanvasItem>> items; // those the choice is about
    };
    std::optional<ScreenChange> screenChange;
    void fitToScreen();
    void keepPixelPositions();

    const std::string& name() const { return name_; }
    bool unsaved() const { return unsaved_; }
    bool available() const { return store_.available(); }
    std::vector<std::string> savedNames() const { return store_.names(); }
    bool autosave() const;
    void setAutosave(bool on);
    std::string status; // the last result, shown in the menu

    // --- ItemChangeListener
    void itemsChanged(std::string_view what) override; // also a change of the layout beside its items
    void editBegan() override;
    void editEnded() override;

  private:
    enum class Write {
        AtOnce,    // on the frame thread, for unload
        Autosave,  // off the frame thread, a failure reported later
        MenuSave,  // off it, with "Layout saved : NAME" once written
        LeavingIt, // off it, for a layout being left: the last-open record is not its
    };
    // replacing: a file removed once this one is written.
    bool writeCurrent(const std::string& name, Write how, const std::string& replacing = {});
    void recordLastOpen(const std::string& name); // in order with the writes
    void reportWrites();
    void reportStoreNotes();
    void notSaved(const std::string& name, const std::string& why);
    bool freshName(const std::string& name) const { return name == name_ && nameIsNew_; }
    void nameTaken(const std::string& name);
    // Why the items with an import beside them could not be saved; written out on the frame thread.
    std::string combinedSizeProblem(const Layout& imported) const;
    void report(const std::string& line, bool console);
    void landOpen();
    void landImport();
    void replaceItems(Layout layout);
    void requestImages(const std::vector<std::shared_ptr<CanvasItem>>& items);
    void offerFit(Vector2 madeOn, std::size_t from); // about the items from that index on
    std::string freeName(const std::string& taken = {}) const;
    Vector2 canvasSize() const;

    Drawlet& plugin_;
    LayoutStore store_{""};
    std::string name_ = "Layout 1";
    bool namedByPlugin_ = true; // neither opened nor saved under a name the user chose
    bool unsaved_ = false;
    bool editing_ = false;
    bool failedSinceChange_ = false; // one console line per failing change, not one per second
    std::uint64_t changes_ = 0, changesAtSubmit_ = 0; // a failure counts only for what it wrote
    bool unloading_ = false;
    bool nameIsNew_ = true; // chosen here, not yet a file: taken only if no other host took it
    KeptJson kept_;         // what the open layout's file held that this version does not read
    double lastChange_ = 0.0;
    std::set<std::string> unreadable_; // refused files, kept aside before their name is saved over
    BackgroundWriter writer_;
    // Saves being written whose "Layout saved" comes when done: true for the console too (menu).
    std::map<std::string, bool> announced_;
    std::string openingName_;
    struct ReadLayout {
        LayoutReading reading;
        UndoHistory::Records records; // the undo history's start, made off the frame thread too
        std::string sizeProblem;      // why the layout could not be saved again, if so
    };
    BackgroundTask<ReadLayout> opening_;      // the layout being read, until a frame takes it
    struct ReadImport {
        LayoutReading reading;
        UndoHistory::Addition records;    // the import's undo records, made off the frame thread too
        std::vector<std::shared_ptr<CanvasItem>> textured; // those of its items that name an image
        std::string sizeProblem;          // for an import that replaces the layout: why it could not be saved
    };
    BackgroundTask<ReadImport> importing_; // the import being parsed
    bool importReplaces_ = false;
    ImageLoads images_;
};
