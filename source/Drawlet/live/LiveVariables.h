#pragma once
// The console variables live items read, each looked up by name once and read once a frame
// however many items use it. An entry remembers the frame its value last changed, so an item
// works its text, colour and visibility out again only when one of its variables changed.
//
// A found variable keeps its handle until the variable list may have changed (the game state
// changed, or every relookFrames frames, since another plugin may add or drop variables at any
// time); a missing one is asked for again every frame, which costs one look-up per missing name.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Drawlet/live/TestValues.h"
#include "Drawlet/live/TextTemplate.h"
#include "pluginsdk/CVarWrapper.h"

class CVarManagerWrapper;

class LiveVariables {
  public:
    static constexpr std::uint64_t relookFrames = 64;

    struct Entry {
        std::string name;
        CVarWrapper handle;
        bool found = false;
        bool tested = false; // the value is a test value
        std::string text;
        double number = 0.0;
        bool isNumber = false;
        std::uint64_t changedAt = 0; // the frame serial of the last change
    };

    std::uint32_t indexOf(std::string_view name);   // adds the name on first use
    const Entry* find(std::string_view name) const; // null for a name not in the table
    const Entry& at(std::uint32_t index) const { return entries_[index]; }
    std::size_t size() const { return entries_.size(); }
    // The frame serial of the latest change to any variable: a result worked out since then holds
    // without a look at its own variables.
    std::uint64_t lastChange() const { return lastChange_; }
    PlaceholderValue valueOf(std::uint32_t index) const {
        const Entry& entry = entries_[index];
        return {entry.found, entry.text, entry.isNumber ? &entry.number : nullptr};
    }

    // A variable shown in one format: formatted once per change of its value, however many
    // placeholders of however many items show it so.
    std::uint32_t formatIndexOf(std::uint32_t variable, const TemplatePlaceholder& placeholder);
    const std::string& formatted(std::uint32_t format);

    // Reads every variable for frame `serial`; `relook` drops every kept handle first.
    // `tests` (or null) stands in for the variables it names.
    void refresh(CVarManagerWrapper& cvars, const TestValues* tests, std::uint64_t serial, bool relook);
    // Reads one variable now (one added during a frame is read in that frame).
    void read(std::uint32_t index, CVarManagerWrapper& cvars, const TestValues* tests, std::uint64_t serial,
              bool relook);

  private:
    void take(Entry& entry, bool found, std::string_view text, std::uint64_t serial);

    std::uint64_t lastChange_ = 0;

    struct Formatted {
        std::uint32_t variable;
        std::string formatText;
        PlaceholderFormat format;
        std::string text;
        bool made = false;
        std::uint64_t valueAt = 0; // the variable's changedAt the text was made for
    };

    std::vector<Entry> entries_;
    std::vector<Formatted> formats_;
    std::unordered_map<std::string, std::uint32_t> byName_;
    std::uint64_t lastRelook_ = 0;
};
