#pragma once
// The editor's forgiving and precise editing: the undo history, hide and lock, nudging with the
// arrow keys, snapping while dragging, selecting on the canvas and noticing the panels' edits.
// The plugin object owns one and calls it from its frame, its editor window and its settings
// page; the menus that offer these operations are the editor's (EditMenus).

#include <cstdint>

#include "Drawlet/editing/DragSnapping.h"
#include "Drawlet/editing/SelectionWatch.h"
#include "Drawlet/editing/UndoHistory.h"
#include "pluginsdk/CanvasWrapper.h"

class Drawlet;

class Editing {
  public:
    explicit Editing(Drawlet& plugin);

    void keepTestValues(); // once the live data exists: undo takes in the layout's test values
    void keepSelection();  // once the selection exists: undo brings back all the selected items
    void keepScreenSize(); // once the anchors exist: a step brought back follows the screen's size
    void start();          // at load: the grid's setting

    // --- the overlay frame
    DragPlacement* canvasPlacement();           // the frame's snapping, set for the frame's drag
    void endCanvasFrame(CanvasWrapper& canvas); // the guides; a press that dragged nothing selects

    // --- the editor window
    void beginEditorFrame();             // every frame the window is open, before it is drawn
    void handleKeys(bool editorFocused); // undo, redo, nudge, Escape, while no text field is active
    void endNudge(); // the next nudge starts a step of its own (a burst also ends after a pause)

    // --- operations, each one step of the history
    void setHidden(std::int32_t index, bool hidden);
    void setLocked(std::int32_t index, bool locked);
    void nudge(std::int32_t dx, std::int32_t dy); // the selected item
    void selectAt(POINT point);                   // the topmost visible item there, or none

    std::int32_t grid() const; // 0, 8, 16 or 32
    void setGrid(std::int32_t pixels);
    void renderSettings(); // the grid's choice on the settings page

    UndoHistory history;
    DragSnapping snapping;
    PanelEditReport panelEdits;

  private:
    CanvasItem* item(std::int32_t index) const;

    Drawlet& plugin_;
    std::int32_t nudgeBurstItem_ = -1; // the item the open nudge burst moves; -1 for none
    double lastNudge_ = 0.0;
};

// "Selected :   Type : <kind>    Index : " as a row click logs it, before the index.
const char* selectionLogText(const CanvasItem& item);
void selectItem(Drawlet& plugin, std::int32_t index); // selects and logs as a row click does
// The topmost shown item the point lies on, -1 for none.
std::int32_t topmostItemAt(const Drawlet& plugin, POINT point);
