/*
 * Edits what makes an item live: its text template, its colour rules and the condition for showing
 * it. The menu and the row entries go through openSection, which selects the item and leaves a
 * request in the editor's liveDetails state; renderLiveDetailsWindow serves that request and
 * clears it. The sections work on a copy of the item's settings and report whether they changed
 * it, and only then is the copy set on the item, between edits.beforePanel and edits.afterPanel.
 * Test values belong to plugin.live instead, so they are stored and reported on their own, after
 * that pair.
 */
#include "Drawlet/editor/LiveDetailsWindow.h"

#include <algorithm>
#include <cstring>
#include <imgui.h>
#include <string>
#include <vector>

#include "Drawlet/Drawlet.h"
#include "Drawlet/FixedText.h"
#include "Drawlet/canvas/ItemKinds.h"
#include "Drawlet/editor/EditorState.h"
#include "Drawlet/editing/Editing.h"
#include "Drawlet/layouts/LayoutSession.h"
#include "Drawlet/live/LiveData.h"
#include "pluginsdk/CVarManagerWrapper.h"

namespace {
using Section = LiveSection;

const ImVec4 faultColor{1.0f, 0.35f, 0.35f, 1.0f};
const ImVec4 foundColor{0.45f, 0.9f, 0.45f, 1.0f};

// Null for an index outside the list, so callers handle "nothing selected" and a stale index with
// one test. The list stays the owner of the item.
CanvasItem* itemAt(Drawlet& plugin, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= plugin.canvasItems.size()) return nullptr;
    return plugin.canvasItems[static_cast<std::size_t>(index)].get();
}

// The window shows the selected item, so a row's entry has to select that row first. An item
// already selected is not selected again.
void openSection(Drawlet& plugin, std::int32_t index, Section section) {
    if (index != plugin.selectedIndex) selectItem(plugin, index);
    LiveDetailsState& details = plugin.editor->liveDetails;
    details.open = true;
    // Asks for one frame only: the window comes to the front and the section named below unfolds.
    details.focus = true;
    details.section = section;
}

// The names in these tables are picked by the enum's number, so their order must follow Compare,
// GameState and Combine.
const char* const compareNames[compareCount] = {"<", "<=", ">", ">=", "=", "!="};
const char* const stateNames[gameStateCount] = {"Always", "Freeplay", "Custom training", "Neither"};
const char* const combineNames[] = {"All of them", "Any of them"};

// A variable name typed into a fixed buffer, written back on a change.
bool variableField(const char* label, std::string& name) {
    char buffer[128];
    writeFixedText(buffer, name);
    // The name is assigned only after an edit, so drawing the field does not alter a name that the
    // buffer could not hold.
    if (!ImGui::InputText(label, buffer, sizeof buffer)) return false;
    name = buffer;
    return true;
}

// "found: 87.5" or "not found", as the frame would read the variable now.
void variableStatus(Drawlet& plugin, const std::string& name) {
    // An empty name is a row not filled in yet, so it gets no "not found".
    if (name.empty()) return;
    const LiveVariables::Entry entry = plugin.live->variable(name, *plugin.cvarManager);
    ImGui::SameLine();
    if (!entry.found) {
        ImGui::TextColored(faultColor, "not found");
        return;
    }
    ImGui::TextColored(foundColor, "%s: %s", entry.tested ? "test value" : "found", entry.text.c_str());
}

// One comparison: variable, operator, number. The widgets' ids are unique by `id`.
bool testRow(Drawlet& plugin, ValueTest& test, int id) {
    ImGui::PushID(id);
    bool changed = false;
    ImGui::SetNextItemWidth(160.0f);
    // The |= form calls the widget whatever changed before it; with || a change would leave the
    // later widgets of the row undrawn.
    changed |= variableField("##variable", test.variable);
    ImGui::SameLine();
    // Combo works on an int, so the operator goes through a copy and is cast back only when
    // another one is picked.
    int op = static_cast<int>(test.op);
    ImGui::SetNextItemWidth(55.0f);
    if (ImGui::Combo("##compare", &op, compareNames, compareCount)) {
        test.op = static_cast<Compare>(op);
        changed = true;
    }
    ImGui::SameLine();
    ImGui::SetNextItemWidth(100.0f);
    // Steps of 0 leave out the plus and minus buttons.
    changed |= ImGui::InputDouble("##number", &test.number, 0.0, 0.0, "%g");
    // Comes after the name field, so the status is that of the name as just typed.
    variableStatus(plugin, test.variable);
    ImGui::PopID();
    return changed;
}

// Up, Down and Remove for entry i of a list; true when the list changed.
template <class Entry> bool listButtons(std::vector<Entry>& list, std::size_t i) {
    bool changed = false;
    // The button comes before the range test, so the first entry still draws its Up, which then
    // does nothing.
    if (ImGui::SmallButton("Up") && i > 0) {
        std::swap(list[i], list[i - 1]);
        changed = true;
    }
    ImGui::SameLine();
    // Adding to i avoids a subtraction from the size: in a list of 3, entry 2 gives 3 < 3 and
    // stays where it is.
    if (ImGui::SmallButton("Down") && i + 1 < list.size()) {
        std::swap(list[i], list[i + 1]);
        changed = true;
    }
    ImGui::SameLine();
    if (ImGui::SmallButton("Remove")) {
        // After this, references to this entry or a later one are dead, and i may be past the end.
        // Callers must stop their loop when this function returns true.
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
    }
    return changed;
}

// ImGui applies this to the very next header, so the call has to come directly before the section
// it is meant for. When nothing is asked, the header keeps the state the user left it in.
void openIfAsked(const LiveDetailsState& details, Section section) {
    if (details.focus && details.section == section) ImGui::SetNextItemOpen(true);
}

bool liveTextSection(CanvasItem& item, LiveSettings& settings) {
    // A folded section draws no widgets, so it cannot have changed anything.
    if (!ImGui::CollapsingHeader("Live text")) return false;
    auto* text = dynamic_cast<CanvasDrawString*>(&item);
    if (text == nullptr) {
        ImGui::TextDisabled("Only a text item shows live text.");
        return false;
    }
    bool changed = ImGui::Checkbox("The text is a template", &settings.templateText);
    // This is a printf format, so the doubled percent sign shows as one.
    ImGui::TextWrapped("Write {variable} or {variable:format} in the item's text, e.g. "
                       "Speed {game_speed:.0f} km/h, {game_boost:3.0f}%%, {game_score:,}; "
                       "K abbreviates (1.2K, 3.4M): {game_score:K}; {{ and }} are braces.");
    // Switching the template off also ends here, so the change has to be returned and not a plain
    // false.
    if (!settings.templateText) return changed;
    // The text is a fixed array; strnlen stops at its end even when no terminator is found. It is
    // parsed here only to find faults, since the shown result is read from displayText.
    const TextTemplate parsed =
        TextTemplate::parse(std::string(text->text, strnlen(text->text, sizeof text->text)));
    if (parsed.malformed()) {
        ImGui::TextColored(faultColor, "Template fault: %s", parsed.error.c_str());
        return changed;
    }
    ImGui::Text("Shows: %s", text->displayText.c_str());
    return changed;
}

bool colourSection(Drawlet& plugin, LiveSettings& settings) {
    if (!ImGui::CollapsingHeader("Colour by value")) return false;
    ImGui::TextWrapped("The first rule that holds gives the colour; when none does, the item's own.");
    bool changed = false;
    for (std::size_t i = 0; i < settings.colorRules.size(); ++i) {
        // This reference holds only until listButtons, which may move or erase the entry.
        ColorRule& rule = settings.colorRules[i];
        ImGui::PushID(static_cast<int>(i));
        ImGui::Text("Rule %d: when", static_cast<int>(i + 1));
        // An id of 0 is enough, as the PushID above already separates the rules.
        changed |= testRow(plugin, rule.test, 0);
        ImGui::SetNextItemWidth(220.0f);
        changed |= ImGui::ColorEdit3("Colour##rule", rule.color);
        ImGui::SameLine();
        ImGui::SetNextItemWidth(120.0f);
        changed |= ImGui::SliderInt("Opacity##rule", &rule.opacity, 0, 255);
        changed |= listButtons(settings.colorRules, i);
        ImGui::PopID();
        ImGui::Separator();
        if (changed) break; // the list may have lost the entry just drawn
    }
    if (ImGui::Button("Add colour rule")) {
        // Done after the loop, because growing the vector could move the rules while one is being
        // drawn.
        settings.colorRules.emplace_back();
        changed = true;
    }
    return changed;
}

bool showWhenSection(Drawlet& plugin, LiveSettings& settings) {
    if (!ImGui::CollapsingHeader("Show when")) return false;
    ShowCondition& condition = settings.showWhen;
    bool changed = false;
    int state = static_cast<int>(condition.state);
    if (ImGui::Combo("Game state", &state, stateNames, gameStateCount)) {
        condition.state = static_cast<GameState>(state);
        changed = true;
    }
    int combine = static_cast<int>(condition.combine);
    if (ImGui::Combo("Combine", &combine, combineNames, 2)) {
        condition.combine = static_cast<Combine>(combine);
        changed = true;
    }
    for (std::size_t i = 0; i < condition.tests.size(); ++i) {
        // Headers add nothing to the id stack, so the rules and tests share one level. Without the
        // offset, test 0 and rule 0 would give their fields the same ids.
        ImGui::PushID(static_cast<int>(100 + i));
        changed |= testRow(plugin, condition.tests[i], 0);
        ImGui::SameLine();
        changed |= listButtons(condition.tests, i);
        ImGui::PopID();
        // Left for the same reason as in the colour rules: the test just drawn may be gone.
        if (changed) break;
    }
    if (ImGui::Button("Add test")) {
        condition.tests.emplace_back();
        changed = true;
    }
    return changed;
}

// Every variable the item's settings name, each once, in the order they come.
std::vector<std::string> variablesUsed(const CanvasItem& item, const LiveSettings& settings) {
    std::vector<std::string> names;
    // A linear search keeps the order of first use: rules that name b, a and b again give b, a.
    auto add = [&](const std::string& name) {
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    };
    // Placeholders count only while the text is a template. The loop binds to a data member of the
    // temporary parse result, which keeps the whole result alive until the loop ends.
    if (const auto* text = dynamic_cast<const CanvasDrawString*>(&item); text && settings.templateText)
        for (const TemplatePlaceholder& placeholder :
             TextTemplate::parse(std::string(text->text, strnlen(text->text, sizeof text->text)))
                 .placeholders)
            add(placeholder.variable);
    for (const ColorRule& rule : settings.colorRules)
        add(rule.test.variable);
    for (const ValueTest& test : settings.showWhen.tests)
        add(test.variable);
    return names;
}

// The item's variables with their values now, and a test value for each; a test value is the
// layout's, not the item's, so it autosaves without an undo step.
void variablesSection(Drawlet& plugin, const CanvasItem& item, const LiveSettings& settings) {
    if (!ImGui::CollapsingHeader("Variables and test values", ImGuiTreeNodeFlags_DefaultOpen)) return;
    bool previewing = plugin.live->previewing();
    if (ImGui::Checkbox("Preview with test values", &previewing)) plugin.live->setPreviewing(previewing);
    // Works from the edited copy, so a variable typed in this frame is listed at once.
    const std::vector<std::string> names = variablesUsed(item, settings);
    if (names.empty()) ImGui::TextDisabled("The item uses no variable.");
    for (const std::string& name : names) {
        // The name can serve as the id because the list holds each name once.
        ImGui::PushID(name.c_str());
        ImGui::Text("%s", name.c_str());
        variableStatus(plugin, name);
        // Null means the variable has no test value, and the field is then shown empty.
        const std::string* test = plugin.live->testValues().find(name);
        char buffer[128];
        writeFixedText(buffer, test ? *test : std::string());
        ImGui::SameLine(360.0f);
        ImGui::SetNextItemWidth(120.0f);
        if (ImGui::InputText("Test value", buffer, sizeof buffer)) {
            TestValues values = plugin.live->testValues();
            // Clearing the field removes the test value; it does not set an empty one.
            if (*buffer == '\0')
                values.erase(name);
            else
                values.set(name, buffer);
            plugin.live->setTestValues(std::move(values));
            // Typing on into the same field joins the step, as a burst of nudges does.
            plugin.editing->history.joinNext(true);
            // Reported last, once the new values are stored and the joining is asked for.
            plugin.itemChanges.changed("Test value");
        }
        ImGui::PopID();
    }
}

void detailsContents(Drawlet& plugin) {
    CanvasItem* item = itemAt(plugin, plugin.selectedIndex);
    // The preview switch belongs to plugin.live and not to an item, so it is offered even without
    // a selection.
    if (item == nullptr) {
        ImGui::TextDisabled("Select an item in the editor's list.");
        bool previewing = plugin.live->previewing();
        if (ImGui::Checkbox("Preview with test values", &previewing)) plugin.live->setPreviewing(previewing);
        return;
    }
    ImGui::Text("Item %d: %s", plugin.selectedIndex, item->typeName.c_str());
    const std::string reason = LiveData::hiddenReason(item->live);
    if (!reason.empty()) ImGui::TextColored(faultColor, "%s", reason.c_str());
    // An item without live settings starts from the defaults. They stay in this copy until a
    // section changes something, so looking at an item does not give it settings.
    LiveSettings settings = item->live.settings() ? *item->live.settings() : LiveSettings{};
    LiveDetailsState& details = plugin.editor->liveDetails;
    // Has to come before the sections and be matched by afterPanel below, with the item changed
    // only in between.
    details.edits.beforePanel(plugin);
    const char* what = nullptr;
    openIfAsked(details, Section::LiveText);
    if (liveTextSection(*item, settings)) what = "Live text";
    openIfAsked(details, Section::Colour);
    if (colourSection(plugin, settings)) what = "Colour by value";
    openIfAsked(details, Section::ShowWhen);
    if (showWhenSection(plugin, settings)) what = "Show when";
    if (what != nullptr) {
        // The settings are set as a whole and before afterPanel, so the edit is complete when that
        // call comes.
        item->live.set(settings);
        details.edits.name(what);
    }
    details.edits.afterPanel(plugin, true);
    // Kept outside the pair above, since a test value is not an edit of the item.
    variablesSection(plugin, *item, settings);
}
} // namespace

void renderLiveDetailsWindow(Drawlet& plugin) {
    LiveDetailsState& details = plugin.editor->liveDetails;
    if (!details.open) return;
    // First below the editor's usual place, clear of the canvas's top-left corner where new items appear.
    ImGui::SetNextWindowPos(ImVec2(730.0f, 675.0f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(640.0f, 390.0f), ImGuiCond_FirstUseEver);
    if (details.focus) ImGui::SetNextWindowFocus();
    // Begin returns false for a collapsed window, which then skips its contents. End is needed in
    // both cases, unlike EndMenu, which follows only an opened menu.
    if (ImGui::Begin("Drawlet Live", &details.open)) detailsContents(plugin);
    ImGui::End();
    // Cleared after the contents are drawn, because openIfAsked still reads it there.
    details.focus = false;
}

void renderLiveMenu(Drawlet& plugin) {
    if (!ImGui::BeginMenu("Live")) return;
    // Without a selected item the three section entries are greyed out; the two switches below
    // stay usable.
    const bool selected = itemAt(plugin, plugin.selectedIndex) != nullptr;
    if (ImGui::MenuItem("Live text...", nullptr, false, selected))
        openSection(plugin, plugin.selectedIndex, Section::LiveText);
    if (ImGui::MenuItem("Colour by value...", nullptr, false, selected))
        openSection(plugin, plugin.selectedIndex, Section::Colour);
    if (ImGui::MenuItem("Show when...", nullptr, false, selected))
        openSection(plugin, plugin.selectedIndex, Section::ShowWhen);
    ImGui::Separator();
    LiveDetailsState& details = plugin.editor->liveDetails;
    if (ImGui::MenuItem("Inspector", nullptr, details.open)) details.open = !details.open;
    const bool previewing = plugin.live->previewing();
    if (ImGui::MenuItem("Preview with test values", nullptr, previewing))
        plugin.live->setPreviewing(!previewing);
    ImGui::EndMenu();
}

// The row need not be the selected one, so its index is handed on and openSection selects it.
void renderLiveRowEntries(Drawlet& plugin, std::int32_t index) {
    ImGui::Separator();
    if (ImGui::MenuItem("Live text...")) openSection(plugin, index, Section::LiveText);
    if (ImGui::MenuItem("Colour by value...")) openSection(plugin, index, Section::Colour);
    if (ImGui::MenuItem("Show when...")) openSection(plugin, index, Section::ShowWhen);
}

void renderLiveRowTooltip(Drawlet& plugin, std::int32_t index) {
    const CanvasItem* row = itemAt(plugin, index);
    // IsItemHovered speaks of the widget drawn last, here the row. The reason is worked out only
    // for a hovered row that has live settings.
    if (row == nullptr || row->live.empty() || !ImGui::IsItemHovered()) return;
    const std::string reason = LiveData::hiddenReason(row->live);
    if (reason.empty()) return;
    ImGui::BeginTooltip();
    ImGui::TextUnformatted(reason.c_str());
    ImGui::EndTooltip();
}
