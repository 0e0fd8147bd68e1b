#pragma once
// Host scripts for the soaks (see source/host/HostScript.h for the steps).

#include <cstdint>
#include <string>

struct UiSoak {
    std::string script;
    std::uint64_t frames = 0; // frames the script runs, counted as the script player runs them
};

// Seeded random clicks, drags, right clicks, keys with modifiers, wheel turns and typing over
// the editor, its file browser on drive D:, the settings page and the game panel, for at least
// frames frames. The same seed gives the same script.
UiSoak uiSoakScript(std::uint64_t frames, std::uint32_t seed);

// cycles rounds of: load the plugin, add items, give a texture item the image D:/real.png
// through the file browser, unload, and list what is loaded.
std::string pluginCycleScript(int cycles, const std::string& pluginPath);
