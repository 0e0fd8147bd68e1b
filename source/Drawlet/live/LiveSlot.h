#pragma once
// An item's live settings (LiveSettings.h) and what the frame works out from them, behind one
// pointer: empty for an item that uses none of it, so such an item costs a pointer and is drawn
// exactly as before. A copy takes the settings and starts its own working-out afresh; two slots
// are equal when their settings are, which is what copying, saving and undo look at.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Drawlet/canvas/ColorMemo.h"
#include "Drawlet/live/LiveSettings.h"
#include "Drawlet/live/TextTemplate.h"

// What the frame keeps for one live item between frames. A frame whose values did not change reads
// the first cache line alone, which the frame asks for a few items ahead of drawing them: the
// fields it reads stand there, the rest after.
struct alignas(64) LiveState {
    std::uint64_t variablesId = 0;     // the variable table the indexes below are of; 0 before any
    std::uint64_t evaluatedAt = 0;     // frame serial; 0 before the first
    std::uint64_t editsSeen = 0;       // the item edits counted when the template was last checked
    std::vector<std::uint32_t> inputs; // every variable below, each once
    std::uint32_t textVersion = 0;     // counts the renderings of the text
    std::uint32_t textTaken = 0;       // the rendering the item's displayed text last took
    GameState seenState = GameState::Always;
    bool asksGameState = false;
    bool templated = false; // the settings' templateText, where the frame reads it
    // The results
    bool shown = true;
    int rule = -1;                    // the colour rule that holds, -1 for none
    ColorBytes ruleColor{0, 0, 0, 0}; // its colour as the canvas takes it (settings never change under it)
    std::string text;                 // the rendered template
    std::string templateSource;       // the text the template was parsed from
    TextTemplate parsed;
    std::vector<std::uint32_t> templateFormats; // one per placeholder: its variable in its format
    std::vector<std::uint32_t> ruleVariables;   // one per colour rule
    std::vector<std::uint32_t> testVariables;   // one per condition test
};

class LiveSlot {
  public:
    LiveSlot() = default;
    LiveSlot(const LiveSlot& other) { *this = other; }
    LiveSlot& operator=(const LiveSlot& other);
    LiveSlot(LiveSlot&&) noexcept = default;
    LiveSlot& operator=(LiveSlot&&) noexcept = default;

    bool empty() const { return !body_; }
    const LiveSettings* settings() const { return body_ ? &body_->settings : nullptr; }
    void set(const LiveSettings& settings); // an empty slot again when the settings ask nothing
    LiveState* state() const { return body_ ? &body_->state : nullptr; }
    bool operator==(const LiveSlot& other) const;
    bool operator!=(const LiveSlot& other) const { return !(*this == other); }

  private:
    struct Body {
        LiveState state; // the frame's; never copied. First, so the body's address is the state's.
        LiveSettings settings;
    };
    std::unique_ptr<Body> body_;
};
