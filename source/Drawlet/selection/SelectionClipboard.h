#pragma once
// The selection as layout text, the form "Export to clipboard" writes, so items travel between
// layouts and players: copied (Ctrl+C), pasted into the open layout a little down and right of
// where they were and selected (Ctrl+V), or duplicated the same way without the clipboard (Ctrl+D).
// Each paste or duplicate is one undo step; a text that holds no layout changes nothing and says
// why in one console line.

#include <cstdint>
#include <string>
#include <string_view>

class Drawlet;

constexpr std::int32_t pasteOffset = 10; // pixels right and down of the items' places

std::string selectionText(Drawlet& plugin); // the selected items as one compact line
void copySelectionText(Drawlet& plugin);    // onto the host's clipboard
void pasteItems(Drawlet& plugin, std::string_view text, const char* step = "Paste");
void duplicateSelection(Drawlet& plugin);
