#pragma once
// Escape backs out of what the editor has open: the menu or popup on top closes as its Cancel
// would, one level per press (a popup that waits for a choice takes the one that changes nothing).

// True in the frame Escape goes down, when called inside the popup or menu on top of the others.
// Ask before the popup draws a popup of its own: one that closes this frame would leave this one
// on top.
bool escapeClosesThisPopup();

// For a menu or a popup that has nothing to cancel: closes it on Escape.
void closeOnEscape();
