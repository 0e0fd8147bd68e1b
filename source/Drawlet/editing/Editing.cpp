/*
 * Turns keys, canvas presses and the settings page into changes of the items and the selection. In
 * a canvas frame, canvasPlacement prepares snapping and hands it out for the drag, and
 * endCanvasFrame comes after the items have had their chance at the press. Edits made here change
 * the item first and then report to itemChanges under a name, while undo and redo go through
 * history, which reaches test values, selection and screen size through the callbacks registered
 * here.
 */
#include "Drawlet/editing/Editing.h"

#include <algorithm>
#include <imgui.h>
#include <string>

#include "Drawlet/Drawlet.h"
#include "Drawlet/anchors/Anchoring.h"
#include "Drawlet/canvas/ItemKinds.h"
#include "Drawlet/groups/ItemGroups.h"
#include "Drawlet/live/LiveData.h"
#include "Drawlet/selection/ItemSelection.h"
#include "Drawlet/selection/SelectionCanvas.h"
#include "Drawlet/selection/SelectionClipboard.h"
#include "pluginsdk/CVarManagerWrapper.h"

namespace {
// The two arrays run in parallel: the combo's index picks from both. A new choice also needs the
// counts of 4 in renderSettings and the variable's upper limit of 32 to follow.
constexpr std::int32_t gridChoices[] = {0, 8, 16, 32};
const char* const gridNames[] = {"Off", "8 px", "16 px", "32 px"};

bool keyPressed(ImGuiKey key, bool repeat) {
    return ImGui::IsKeyPressed(ImGui::GetKeyIndex(key), repeat);
}

// Dear ImGui names only a few letters; the hosts' backends number the letters in a row from A,
// so any other letter's key lies that far past A's.
bool letterPressed(char letter) {
    const int a = ImGui::GetKeyIndex(ImGuiKey_A);
    // An unmapped A gives -1, and adding the letter's distance would turn that into some other
    // key's valid index (-1 + 3 for D), hence the check before the sum.
    return a >= 0 && ImGui::IsKeyPressed(a + (letter - 'A'), false);
}

// Taps closer together than this are one nudge burst, one undo step.
constexpr double nudgeBurstGap = 0.5; // seconds of host time
} // namespace

const char* selectionLogText(const CanvasItem& item) {
    const char* text = nullptr;
    visitKind(item, [&](const auto& kind) {
        // The traits are chosen by the static type the visitor receives, so const and reference
        // are stripped to reach the plain kind's entry.
        text = KindTraits<std::remove_cv_t<std::remove_reference_t<decltype(kind)>>>::selectedLog;
    });
    return text;
}

// The index must be within canvasItems, as it is used unchecked; -1 for no selection is not
// accepted here.
void selectItem(Drawlet& plugin, std::int32_t index) {
    plugin.selectedIndex = index;
    const CanvasItem& item = *plugin.canvasItems[static_cast<std::size_t>(index)];
    plugin.cvarManager->log(selectionLogText(item) + std::to_string(index));
}

Editing::Editing(Drawlet& plugin)
    : history(plugin.canvasItems, plugin.selectedIndex, plugin.itemChanges), plugin_(plugin) {}

void Editing::keepTestValues() {
    history.keepTestValues([this] { return plugin_.live->testValues(); },
                           [this](TestValues values) { plugin_.live->setTestValues(std::move(values)); });
}

void Editing::keepSelection() {
    history.keepSelection([this] { return plugin_.selection->indexes(); },
                          [this](const UndoHistory::Selected& selected) {
                              // selectedIndex is read when history calls this, so it must already
                              // hold the index that belongs with the restored set.
                              plugin_.selection->set(selected, plugin_.selectedIndex);
                          });
}

void Editing::keepScreenSize() {
    history.keepScreenSize(
        [this] { return plugin_.anchoring->standsOn(); },
        [this](UndoHistory::Items& items, Vector2 stoodOn) { plugin_.anchoring->relay(items, stoodOn); });
}

void Editing::start() {
    plugin_.cvarManager->registerCvar(snapGridVariable, "0",
                                      "Snap dragged items to a grid of this many pixels", true, true, 0.0f,
                                      true, 32.0f, true);
}

std::int32_t Editing::grid() const {
    const CVarWrapper variable = plugin_.cvarManager->getCvar(snapGridVariable);
    if (variable.IsNull()) return 0;
    const std::string value = variable.getStringValue();
    // The variable's text must match a choice exactly. Its limits admit 12 as well, but that
    // matches nothing and counts as 0, the grid being off.
    for (std::int32_t choice : gridChoices)
        if (value == std::to_string(choice)) return choice;
    return 0;
}

void Editing::setGrid(std::int32_t pixels) {
    plugin_.cvarManager->getCvar(snapGridVariable).setValue(static_cast<float>(pixels)); // "8", "16", ...
}

void Editing::renderSettings() {
    if (plugin_.cvarManager->getCvar(snapGridVariable).IsNull()) return; // before the load
    int choice = 0;
    for (int i = 0; i < 4; ++i)
        if (gridChoices[i] == grid()) choice = i;
    // The box gives way to its label, so the label reads whole on a narrow settings page.
    const char* label = "Snap to grid while dragging";
    const float room = ImGui::GetContentRegionAvail().x - ImGui::CalcTextSize(label).x -
                       ImGui::GetStyle().ItemInnerSpacing.x;
    // The width left beside the label, held between 60 and 160: room for 216 gives 160, room for
    // 20 gives 60.
    ImGui::SetNextItemWidth(std::clamp(room, 60.0f, 160.0f));
    if (ImGui::Combo(label, &choice, gridNames, 4)) setGrid(gridChoices[choice]);
}

// The list keeps ownership, so the pointer is good only while the item stays in it. An index of
// -1, meaning nothing selected, gives null like any other index out of range.
CanvasItem* Editing::item(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= plugin_.canvasItems.size()) return nullptr;
    return plugin_.canvasItems[static_cast<std::size_t>(index)].get();
}

DragPlacement* Editing::canvasPlacement() {
    history.noteSelection();
    // Alt is read anew each frame, so snapping can be let go and taken up again in the middle of a
    // drag.
    const bool free = ImGui::GetCurrentContext() != nullptr && ImGui::GetIO().KeyAlt;
    snapping.beginFrame(plugin_.canvasItems, plugin_.canvasSize.seen(), grid(), free);
    return &snapping;
}

void Editing::endCanvasFrame(CanvasWrapper& canvas) {
    snapping.draw(canvas);
    if (!plugin_.isWindowOpen) return;
    // Runs in every frame with the window open, not just on a press, so it has to stay ahead of
    // the return below.
    plugin_.selectionCanvas->trackRectangle(canvas);
    if (!pressOnCanvas()) return;
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    // The selection answers a press with a modifier or on one of its items; the selected item
    // answers its own press (a drag); any other press picks what lies under it.
    if (plugin_.selectionCanvas->answerPress(cursor) || pointerDrag.item != nullptr) return;
    selectAt(cursor);
}

std::int32_t topmostItemAt(const Drawlet& plugin, POINT point) {
    // An item its condition hides can be picked while the editor shows it faintly.
    const bool exact = plugin.live->exactPreview();
    // The callback marks a candidate as hidden only in exact preview and only when there is a
    // reason to hide it. A negative result means nothing was hit.
    return topmostHit(plugin.canvasItems, point, plugin.canvasSize.seen(), [&](const CanvasItem& candidate) {
        return exact && !LiveData::hiddenReason(candidate.live).empty();
    });
}

void Editing::selectAt(POINT point) {
    const std::int32_t found = topmostItemAt(plugin_, point);
    if (found >= 0 && plugin_.canvasItems[static_cast<std::size_t>(found)]->group.empty()) {
        // Pressing the lone item that is already selected does nothing, which spares a repeated
        // log line; a grouped item goes through selectWithGroup each time.
        if (plugin_.selectedIndex != found) selectItem(plugin_, found);
    } else if (found >= 0) {
        selectWithGroup(plugin_, found);
    } else {
        plugin_.selectedIndex = -1;
    }
}

void Editing::setHidden(std::int32_t index, bool hidden) {
    CanvasItem* target = item(index);
    // An unchanged flag returns before the report, so no change is recorded for it.
    if (!target || target->hidden == hidden) return;
    target->hidden = hidden;
    plugin_.itemChanges.changed(hidden ? "Hide" : "Show");
}

void Editing::setLocked(std::int32_t index, bool locked) {
    CanvasItem* target = item(index);
    if (!target || target->locked == locked) return;
    target->locked = locked;
    plugin_.itemChanges.changed(locked ? "Lock" : "Unlock");
}

void Editing::nudge(std::int32_t dx, std::int32_t dy) {
    CanvasItem* target = item(plugin_.selectedIndex);
    if (!target || target->hidden || target->locked) return;
    // Without a host clock a burst lasts until endNudge.
    const bool timed = ImGui::GetCurrentContext() != nullptr;
    const double now = timed ? ImGui::GetTime() : 0.0;
    // Compared before the burst fields are updated below, and against the last tap rather than the
    // first: taps at 10.0, 10.4 and 10.8 seconds are one burst, and one at 11.5 starts another.
    // Selecting a different item also ends the burst.
    const bool sameBurst =
        nudgeBurstItem_ == plugin_.selectedIndex && (!timed || now - lastNudge_ <= nudgeBurstGap);
    // Has to precede changed(), as it settles whether that change joins the previous step.
    // Followers move before the report too, so the whole selection shares one change.
    history.joinNext(sameBurst);
    moveItem(*target, dx, dy);
    for (CanvasItem* follower : plugin_.selection->followers())
        moveItem(*follower, dx, dy);
    plugin_.itemChanges.changed("Nudge");
    nudgeBurstItem_ = plugin_.selectedIndex;
    lastNudge_ = now;
}

void Editing::endNudge() {
    // nudge returns early for index -1, so this value can't match a selection that moves, and the
    // next nudge starts a new burst.
    nudgeBurstItem_ = -1;
}

void Editing::beginEditorFrame() {
    history.noteSelection();
}

void Editing::handleKeys(bool editorFocused) {
    const ImGuiIO& io = ImGui::GetIO();
    const bool canvasFocused = !ImGui::IsWindowFocused(ImGuiFocusedFlags_AnyWindow);
    // While a text field is being typed in, the keys belong to it. Otherwise they count when the
    // editor has focus or when no Dear ImGui window does.
    if (io.WantTextInput || !(editorFocused || canvasFocused)) return;
    if (io.KeyCtrl && keyPressed(ImGuiKey_Z, true)) {
        if (io.KeyShift)
            history.redo();
        else
            history.undo();
        return;
    }
    if (io.KeyCtrl && keyPressed(ImGuiKey_Y, true)) return history.redo();
    if (io.KeyCtrl && keyPressed(ImGuiKey_A, false)) return plugin_.selection->selectAll();
    if (io.KeyCtrl && keyPressed(ImGuiKey_C, false)) return copySelectionText(plugin_);
    if (io.KeyCtrl && keyPressed(ImGuiKey_V, false)) {
        const char* clipboard = ImGui::GetClipboardText();
        // Dear ImGui can return null for the clipboard, so an empty text is passed on instead.
        return pasteItems(plugin_, clipboard ? clipboard : "");
    }
    if (io.KeyCtrl && letterPressed('D')) return duplicateSelection(plugin_);
    if (io.KeyCtrl && letterPressed('G'))
        return io.KeyShift ? ungroupSelection(plugin_) : groupSelection(plugin_);
    // With a popup open, Escape is left to the popup and the selection stays.
    if (keyPressed(ImGuiKey_Escape, false) && !ImGui::IsPopupOpen(nullptr, ImGuiPopupFlags_AnyPopupId)) {
        plugin_.selectedIndex = -1;
        return;
    }
    const std::int32_t step = io.KeyShift ? 10 : 1;
    // Unlike the commands above, the arrows don't return, so Left and Up in one frame move the
    // item diagonally. Holding a key repeats the nudge.
    if (keyPressed(ImGuiKey_LeftArrow, true)) nudge(-step, 0);
    if (keyPressed(ImGuiKey_RightArrow, true)) nudge(step, 0);
    if (keyPressed(ImGuiKey_UpArrow, true)) nudge(0, -step);
    if (keyPressed(ImGuiKey_DownArrow, true)) nudge(0, step);
}
