#pragma once
// Live data for the whole plugin: the variables live items read (LiveVariables), the layout's
// test values and the "Preview with test values" switch, and the frame's working-out of each
// live item: its text, the colour rule that holds and whether its condition shows it. An item
// is worked out again only when one of its variables or the game state changed since it last was.

#include <cstdint>
#include <string>
#include <string_view>

#include "Drawlet/canvas/ItemChanges.h"
#include "Drawlet/live/LiveSlot.h"
#include "Drawlet/live/LiveVariables.h"
#include "Drawlet/live/TestValues.h"

class CVarManagerWrapper;
class GameWrapper;

// How the frame draws one live item.
struct LiveLook {
    bool shown = true;                // its condition holds
    const ColorRule* rule = nullptr;  // the colour rule that holds, or none
    ColorBytes ruleColor{0, 0, 0, 0}; // the rule's colour as the canvas takes it
    // A template's text, for a text item in template mode; the item may take it by a swap, since
    // the next rendering writes the whole buffer anew.
    std::string* text = nullptr;
    bool textChanged = false; // rendered again since the item last took it
};

constexpr const char* exactPreviewVariable = "drawlet_live_exact_preview";

// It listens to the item changes: a template is read again from its item's text only after an edit.
class LiveData : public ItemChangeListener {
  public:
    explicit LiveData(ItemChanges& changes);
    ~LiveData() override;
    LiveData(const LiveData&) = delete;
    LiveData& operator=(const LiveData&) = delete;

    // --- the overlay frame
    void beginFrame(CVarManagerWrapper& cvars, GameWrapper& game);
    // `textField` is a text item's text (null for other kinds), read as the template in template mode.
    LiveLook look(LiveSlot& slot, const char* textField, std::size_t fieldSize);
    GameState gameState(); // the frame's: Freeplay, CustomTraining or Neither

    // --- test values
    const TestValues& testValues() const { return testValues_; }
    void setTestValues(TestValues values); // a layout's, or an edit's
    bool previewing() const { return previewing_; }
    void setPreviewing(bool on);

    // --- the editor's view: an item its condition hides is drawn faintly and can be picked, unless
    // the player asks to see the overlay exactly as in game (a setting kept in the host's configuration)
    void start(CVarManagerWrapper& cvars); // registers the setting's variable, reads it
    bool exactPreview() const { return exactPreview_; }
    void setExactPreview(CVarManagerWrapper& cvars, bool on);

    // --- for the editor: a variable's value now, as the frame reads it (the test value when previewing)
    // A name the frame does not read yet is looked up on the spot and not kept (typed names).
    LiveVariables::Entry variable(std::string_view name, CVarManagerWrapper& cvars) const;
    // Why an item's condition hides it, in words; empty while it is shown.
    static std::string hiddenReason(const LiveSlot& slot);

    // --- ItemChangeListener
    void itemsChanged(std::string_view) override { ++edits_; }
    void editBegan() override { ++edits_; }
    void editEnded() override { ++edits_; }
    void itemsReplaced() override { ++edits_; }

  private:
    std::uint32_t indexFor(std::string_view name); // read at once when new
    void prepare(LiveState& state, const LiveSettings& settings, const char* textField,
                 std::size_t fieldSize);
    void evaluate(LiveState& state, const LiveSettings& settings);
    bool changedSince(const LiveState& state) const;
    bool testHolds(std::uint32_t variable, const ValueTest& test) const;

    ItemChanges& changes_;
    std::uint64_t id_;
    LiveVariables variables_;
    TestValues testValues_;
    bool previewing_ = false;
    bool exactPreview_ = false;
    bool testsChanged_ = false;
    std::uint64_t serial_ = 0;
    std::uint64_t edits_ = 1; // item changes reported; a fresh state has seen none
    CVarManagerWrapper* cvars_ = nullptr;
    GameWrapper* game_ = nullptr;
    GameState state_ = GameState::Always; // Always: not read yet this frame
    GameState lastState_ = GameState::Always;
    bool lookedLastFrame_ = false;
    bool lookedThisFrame_ = false;
};
