#pragma once
// Saving a window frame's pixels as a PNG file (--screenshot and the script's screenshot step).

#include <cstdint>
#include <string>
#include <vector>

// Writes top-to-bottom RGBA rows as a PNG file; false with a reason when it cannot.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);
