/*
 * Keeps a table of variables and a table of their formatted texts, both addressed by indexes that
 * stay valid because entries are only appended. Each refresh reads every variable through take(),
 * which stamps an entry with the frame serial only when its value differs. formatted() compares
 * that stamp with its own to decide whether to format again.
 */
#include "Drawlet/live/LiveVariables.h"

#include "pluginsdk/CVarManagerWrapper.h"

std::uint32_t LiveVariables::indexOf(std::string_view name) {
    const std::string key(name);
    const auto found = byName_.find(key);
    if (found != byName_.end()) return found->second;
    const auto index = static_cast<std::uint32_t>(entries_.size());
    Entry entry;
    entry.name = key;
    entries_.push_back(std::move(entry));
    byName_.emplace(key, index);
    return index;
}

void LiveVariables::take(Entry& entry, bool found, std::string_view text, std::uint64_t serial) {
    // Compares text, not numbers, so going from "1" to "1.0" counts as a change.
    if (found == entry.found && text == entry.text) return;
    entry.found = found;
    entry.text.assign(text.data(), text.size());
    // A missing variable, or text that isn't wholly a number, leaves isNumber false and number 0.
    const std::optional<double> number = found ? readNumber(entry.text) : std::nullopt;
    entry.isNumber = number.has_value();
    entry.number = number.value_or(0.0);
    entry.changedAt = serial;
    lastChange_ = serial;
}

std::uint32_t LiveVariables::formatIndexOf(std::uint32_t variable, const TemplatePlaceholder& placeholder) {
    // Formats are matched by their written text, so two placeholders with the same variable and
    // format share one index.
    for (std::uint32_t i = 0; i < formats_.size(); ++i)
        if (formats_[i].variable == variable && formats_[i].formatText == placeholder.formatText) return i;
    formats_.push_back({variable, placeholder.formatText, placeholder.format, {}, false, 0});
    return static_cast<std::uint32_t>(formats_.size() - 1);
}

const std::string& LiveVariables::formatted(std::uint32_t format) {
    Formatted& shown = formats_[format];
    const Entry& entry = entries_[shown.variable];
    // `made` covers the first call, when both stamps may still be 0.
    if (!shown.made || shown.valueAt != entry.changedAt) {
        shown.text.clear();
        appendPlaceholder(shown.text, shown.format, valueOf(shown.variable));
        shown.made = true;
        shown.valueAt = entry.changedAt;
    }
    return shown.text;
}

const LiveVariables::Entry* LiveVariables::find(std::string_view name) const {
    const auto found = byName_.find(std::string(name));
    return found == byName_.end() ? nullptr : &entries_[found->second];
}

void LiveVariables::read(std::uint32_t index, CVarManagerWrapper& cvars, const TestValues* tests,
                         std::uint64_t serial, bool relook) {
    Entry& entry = entries_[index];
    if (const std::string* test = tests ? tests->find(entry.name) : nullptr) {
        entry.tested = true;
        take(entry, true, *test, serial);
        return;
    }
    entry.tested = false;
    // A null handle is looked up on each read, so a variable registered later is picked up.
    if (relook || entry.handle.IsNull()) entry.handle = cvars.getCvar(entry.name);
    if (entry.handle.IsNull())
        take(entry, false, std::string_view(), serial);
    else
        take(entry, true, entry.handle.getStringValue(), serial);
}

void LiveVariables::refresh(CVarManagerWrapper& cvars, const TestValues* tests, std::uint64_t serial,
                            bool relook) {
    // Any relook restarts the count: after one at serial 100, the next forced one comes at 164.
    if (serial - lastRelook_ >= relookFrames) relook = true;
    if (relook) lastRelook_ = serial;
    for (std::uint32_t i = 0; i < entries_.size(); ++i)
        read(i, cvars, tests, serial, relook);
}
