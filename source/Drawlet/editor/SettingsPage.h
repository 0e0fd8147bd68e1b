#pragma once

// Key text of the settings page's bind field; kept for the life of the library.
extern char keyBindText[200];
