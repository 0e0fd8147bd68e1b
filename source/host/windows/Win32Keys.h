#pragma once
// Windows' virtual-key codes turned into the host's key codes (GLFW's, KeyNames.h).

int hostKeyCode(unsigned virtualKey); // -1 for a key the host has no name for
