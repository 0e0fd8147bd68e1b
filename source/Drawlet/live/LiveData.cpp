/*
 * Works out how live items look: their filled-in text, the colour rule that applies and whether
 * they are shown. beginFrame comes first and refreshes the variables under a new frame serial.
 * look then resolves an item's settings to variable indexes when needed, and evaluates them again
 * only if an input or the game state has changed, comparing the serial of a variable's change with
 * that of the last evaluation. While previewing is on, test values are passed along to the
 * variables.
 */
#include "Drawlet/live/LiveData.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "pluginsdk/CVarManagerWrapper.h"
#include "pluginsdk/GameWrapper.h"

namespace {
// Ids start at 1 and are not handed out twice, so a state prepared by one LiveData is not mistaken
// for another's, even if both lived at the same address.
std::uint64_t nextId() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

bool stateMatches(GameState asked, GameState now) {
    return asked == GameState::Always || asked == now;
}

// std::to_string writes six decimals, so 2.5 comes as "2.500000" and is cut to "2.5". For 10 the
// zeros are stripped up to the point, leaving "10.", and the point goes last.
std::string numberText(double number) {
    std::string text = std::to_string(number);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

std::string testText(const ValueTest& test) {
    return (test.variable.empty() ? std::string("(no variable)") : test.variable) + " " +
           compareSymbol(test.op) + " " + numberText(test.number);
}
} // namespace

LiveData::LiveData(ItemChanges& changes) : changes_(changes), id_(nextId()) {
    changes_.subscribe(*this);
}

// Ends the subscription made in the constructor, so that no changes are reported to a destroyed
// object.
LiveData::~LiveData() {
    changes_.unsubscribe(*this);
}

void LiveData::beginFrame(CVarManagerWrapper& cvars, GameWrapper& game) {
    ++serial_;
    // Both pointers are kept for calls later in the frame, such as indexFor and gameState, so the
    // wrappers must still exist then.
    cvars_ = &cvars;
    game_ = &game;
    // Always doubles as "not asked yet in this frame", since gameState does not return it.
    state_ = GameState::Always;
    // look sets lookedThisFrame_, so at this point it still tells about the frame that just ended.
    lookedLastFrame_ = lookedThisFrame_;
    lookedThisFrame_ = false;
    if (variables_.size() == 0 && !lookedLastFrame_) return; // nothing live: the frame asks nothing
    bool relook = testsChanged_;
    testsChanged_ = false;
    if (lookedLastFrame_) {
        // The game is asked here only if an item was looked at in the last frame; the answer is
        // then reused for the rest of this one.
        const GameState now = gameState();
        relook = relook || now != lastState_;
        lastState_ = now;
    }
    variables_.refresh(cvars, previewing_ ? &testValues_ : nullptr, serial_, relook);
}

GameState LiveData::gameState() {
    if (state_ != GameState::Always) return state_;
    // Before the first beginFrame there is no game to ask; this answer is not stored, so a later
    // call asks again.
    if (game_ == nullptr) return GameState::Neither;
    state_ = game_->IsInFreeplay()         ? GameState::Freeplay
             : game_->IsInCustomTraining() ? GameState::CustomTraining
                                           : GameState::Neither;
    return state_;
}

void LiveData::start(CVarManagerWrapper& cvars) {
    const CVarWrapper setting = cvars.registerCvar(
        exactPreviewVariable, "0", "Draw items their condition hides as in game while editing", true, true,
        0.0f, true, 1.0f, true);
    exactPreview_ = setting.getStringValue() == "1";
}

void LiveData::setExactPreview(CVarManagerWrapper& cvars, bool on) {
    exactPreview_ = on;
    cvars.getCvar(exactPreviewVariable).setValue(on ? 1.0f : 0.0f);
}

void LiveData::setTestValues(TestValues values) {
    testValues_ = std::move(values);
    testsChanged_ = true;
}

void LiveData::setPreviewing(bool on) {
    if (previewing_ == on) return;
    previewing_ = on;
    testsChanged_ = true;
}

std::uint32_t LiveData::indexFor(std::string_view name) {
    const std::size_t before = variables_.size();
    const std::uint32_t index = variables_.indexOf(name);
    // An index at or past the old size means the name was just added. This frame's refresh has
    // already run, so the entry is read at once; before the first beginFrame there is nothing to
    // read from.
    if (index >= before && cvars_ != nullptr)
        variables_.read(index, *cvars_, previewing_ ? &testValues_ : nullptr, serial_, true);
    return index;
}

// A name outside the table is looked up on the spot and not added, so asking about it does not
// give later refreshes more to do.
LiveVariables::Entry LiveData::variable(std::string_view name, CVarManagerWrapper& cvars) const {
    if (const LiveVariables::Entry* known = variables_.find(name)) return *known;
    LiveVariables::Entry entry;
    entry.name = std::string(name);
    if (const std::string* test = previewing_ ? testValues_.find(name) : nullptr) {
        entry.found = entry.tested = true;
        entry.text = *test;
    } else if (const CVarWrapper found = cvars.getCvar(entry.name); !found.IsNull()) {
        entry.found = true;
        entry.text = found.getStringValue();
    }
    return entry;
}

// Turns names into indexes so that evaluate needs no lookups. The index lists run parallel to the
// settings' rules and tests and to the template's placeholders, so their order must match.
void LiveData::prepare(LiveState& state, const LiveSettings& settings, const char* textField,
                       std::size_t fieldSize) {
    state.variablesId = id_;
    state.editsSeen = edits_;
    state.templateFormats.clear();
    state.ruleVariables.clear();
    state.testVariables.clear();
    state.inputs.clear();
    auto use = [&](std::vector<std::uint32_t>& into, const std::string& name) {
        const std::uint32_t index = indexFor(name);
        into.push_back(index);
        // inputs holds each variable once, however often it is used: a placeholder and a rule on
        // the same variable give one entry for changedSince to check.
        if (std::find(state.inputs.begin(), state.inputs.end(), index) == state.inputs.end())
            state.inputs.push_back(index);
    };
    if (settings.templateText && textField != nullptr) {
        state.templateSource.assign(textField, strnlen(textField, fieldSize));
        state.parsed = TextTemplate::parse(state.templateSource);
        std::vector<std::uint32_t> variables;
        for (const TemplatePlaceholder& placeholder : state.parsed.placeholders) {
            use(variables, placeholder.variable);
            state.templateFormats.push_back(variables_.formatIndexOf(variables.back(), placeholder));
        }
    }
    for (const ColorRule& rule : settings.colorRules)
        use(state.ruleVariables, rule.test.variable);
    for (const ValueTest& test : settings.showWhen.tests)
        use(state.testVariables, test.variable);
    state.asksGameState = settings.showWhen.state != GameState::Always;
    state.templated = settings.templateText;
}

bool LiveData::changedSince(const LiveState& state) const {
    // A quick way out for the usual frame: if nothing in the table changed since the evaluation,
    // the inputs need no scan. A change stamped with the evaluation's own serial came from that
    // frame's refresh and is already included.
    if (variables_.lastChange() <= state.evaluatedAt) return false;
    for (std::uint32_t index : state.inputs)
        if (variables_.at(index).changedAt > state.evaluatedAt) return true;
    return false;
}

bool LiveData::testHolds(std::uint32_t variable, const ValueTest& test) const {
    const LiveVariables::Entry& entry = variables_.at(variable);
    // A missing variable or one that holds no number fails the test whatever its operator, even
    // "not equal".
    return entry.found && entry.isNumber && test.holds(entry.number);
}

void LiveData::evaluate(LiveState& state, const LiveSettings& settings) {
    state.evaluatedAt = serial_;
    const ShowCondition& condition = settings.showWhen;
    if (state.asksGameState) state.seenState = gameState();
    // Handled apart because with nothing counted, some stays false and an either-or condition
    // would hide the item.
    if (condition.asksNothing()) {
        state.shown = true;
    } else {
        bool every = true;
        bool some = false;
        auto count = [&](bool holds) {
            every = every && holds;
            some = some || holds;
        };
        if (condition.state != GameState::Always) count(stateMatches(condition.state, state.seenState));
        for (std::size_t i = 0; i < condition.tests.size(); ++i)
            count(testHolds(state.testVariables[i], condition.tests[i]));
        // With one part holding and one failing, every is false and some is true, so All hides the
        // item and the other mode shows it.
        state.shown = condition.combine == Combine::All ? every : some;
    }
    state.rule = -1;
    // The first rule that holds wins, so the order of the rules is their priority.
    for (std::size_t i = 0; i < settings.colorRules.size(); ++i)
        if (const ColorRule& rule = settings.colorRules[i]; testHolds(state.ruleVariables[i], rule.test)) {
            state.rule = static_cast<int>(i);
            state.ruleColor = {colorByte(rule.color[0]), colorByte(rule.color[1]), colorByte(rule.color[2]),
                               opacityByte(rule.opacity)};
            break;
        }
    if (!settings.templateText) return;
    // Counts evaluations, not differences: the version rises even if the new text equals the old.
    ++state.textVersion;
    // A template that cannot be parsed is shown as it was typed.
    if (state.parsed.malformed()) {
        state.text = state.templateSource;
        return;
    }
    renderTemplate(state.parsed, state.text, [&](int placeholder) -> const std::string& {
        return variables_.formatted(state.templateFormats[std::size_t(placeholder)]);
    });
}

// The slot must hold settings, as both pointers are used unchecked. The returned rule and text
// point into the slot, so they last only as long as its contents stay put.
LiveLook LiveData::look(LiveSlot& slot, const char* textField, std::size_t fieldSize) {
    LiveState& state = *slot.state();
    const LiveSettings& settings = *slot.settings();
    lookedThisFrame_ = true;
    bool again = false;
    if (state.variablesId != id_) {
        prepare(state, settings, textField, fieldSize);
        again = true;
    } else if (state.editsSeen != edits_ && state.templated && textField != nullptr) {
        // Texts change only by edits, which are all reported: between them nothing is read.
        state.editsSeen = edits_;
        if (std::string_view(textField, strnlen(textField, fieldSize)) != state.templateSource) {
            prepare(state, settings, textField, fieldSize);
            again = true;
        }
    }
    // A freshly prepared state must be evaluated even if no variable changed, since its results
    // still belong to the earlier settings or text.
    if (again || changedSince(state) || (state.asksGameState && gameState() != state.seenState))
        evaluate(state, settings);
    LiveLook look;
    look.shown = state.shown;
    if (state.rule >= 0) {
        look.rule = &settings.colorRules[std::size_t(state.rule)];
        look.ruleColor = state.ruleColor;
    }
    if (state.templated && textField != nullptr) {
        look.text = &state.text;
        // True only for the first look after an evaluation, because taking the look marks the text
        // as taken.
        look.textChanged = state.textTaken != state.textVersion;
        state.textTaken = state.textVersion;
    }
    return look;
}

std::string LiveData::hiddenReason(const LiveSlot& slot) {
    const LiveState* state = slot.state();
    // An item that was not evaluated yet or is shown has no reason to give.
    if (state == nullptr || state->shown) return {};
    const ShowCondition& condition = slot.settings()->showWhen;
    std::string parts;
    const char* joint = condition.combine == Combine::All ? " and " : " or ";
    if (condition.state == GameState::Freeplay) parts = "in freeplay";
    if (condition.state == GameState::CustomTraining) parts = "in custom training";
    if (condition.state == GameState::Neither) parts = "outside freeplay and custom training";
    // The joint goes only between parts: freeplay plus one test under All reads "in freeplay and
    // ...", while a test alone starts without it.
    for (const ValueTest& test : condition.tests)
        parts += (parts.empty() ? "" : joint) + testText(test);
    return "Hidden by \"Show when...\": shown only " + parts;
}
