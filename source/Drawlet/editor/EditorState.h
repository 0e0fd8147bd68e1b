#pragma once
// What the editor window carries from one frame to the next beyond the items and the process-wide
// state the plugin has always kept: the popups its menus asked for and the texts typed into them,
// its details windows, and what the pointer was last found over.
// It belongs to the plugin object, so a plugin made after an unload starts without a stale request
// or a half-typed name.

#include <cstddef>
#include <string_view>

#include "Drawlet/FixedText.h"
#include "Drawlet/canvas/GroupTag.h"
#include "Drawlet/editing/SelectionWatch.h"
#include "Drawlet/handles/PointerShape.h"

// A menu entry cannot open a popup of the editor window (the menu is a window of its own): the
// entry names the popup and fills its field, and the window opens it after the menu bar.
template <std::size_t Capacity> struct PopupRequest {
    const char* popupToOpen = nullptr; // opened on the window's next pass, then forgotten
    char text[Capacity] = "";          // the popup's field

    void ask(const char* popup, std::string_view suggestion) {
        writeFixedText(text, suggestion);
        popupToOpen = popup;
    }
};

// A window of the editor's own beside the editor window: whether it shows, and its edits, each
// reported as a panel's is (a field typed until it lets go is one undo step).
struct DetailsWindowState {
    bool open = false;
    PanelEditReport edits;
};

// A group's name as it is typed, and the field it is typed in (0 for none).
struct GroupNameEdit {
    char text[GroupTag::capacity] = "";
    unsigned int typingIn = 0; // an ImGuiID
};

enum class LiveSection { LiveText, Colour, ShowWhen };

struct LiveDetailsState : DetailsWindowState {
    bool focus = false; // bring the window forward and open the section asked for
    LiveSection section = LiveSection::LiveText;
};

struct EditorState {
    PopupRequest<65> layoutName;    // Save As, Rename (a name of at most 64 characters) and Delete
    PopupRequest<1024> packagePath; // a package file, or the folder to look for missing images in
    DetailsWindowState itemDetails; // typed numbers
    LiveDetailsState liveDetails;
    PointerSearch pointerSearch; // the item under a still pointer, found once
    GroupNameEdit groupName;     // the rename field of a group's menu or the inspector
};
