#pragma once
// The Windows calls the plugin makes, imitated on a host without them (posix/Input.cpp,
// posix/DriveRoots.cpp). The Windows build finds the real ones through windows/WindowsApi.h.

#include <cstdint>

using SHORT = std::int16_t;  // GetKeyState's result type
using BOOL = int;            // Windows' integer truth value
using LONG = std::int32_t;   // POINT's coordinate type
using DWORD = unsigned long; // GetLogicalDrives' result type

constexpr int VK_LBUTTON = 0x01; // virtual key of the left mouse button

struct POINT {
    LONG x; // screen x in pixels
    LONG y; // screen y in pixels
};

SHORT GetKeyState(int virtualKey); // high bits set (0x8000 and 0x80) while held; bit 0 toggles per press
BOOL GetCursorPos(POINT* point);   // writes the cursor position; false only for a null point
DWORD GetLogicalDrives();          // bit 0 = a:, bit 1 = b:, ... set for every mapped letter; 0 when none
