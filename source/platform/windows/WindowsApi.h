#pragma once
// The real Windows calls the plugin makes (GetKeyState, GetCursorPos, GetLogicalDrives).
// Lean: the plugin's own names (DrawText, LoadImage, ...) must not meet the API's macros.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#undef DrawText
#undef LoadImage
#undef CreateFont
#undef GetObject
