#pragma once
// The plugin's settings page: opening the editor, binding a key to it, and the editing settings.

// Key text of the settings page's bind field; kept for the life of the library.
extern char keyBindText[200];
