#pragma once
// A PNG a host run saved (its --screenshot or a script's screenshot step), read back as RGBA
// for the end-to-end checks on both systems.

#include <filesystem>
#include <vector>

struct Picture {
    int width = 0; // 0 when the file was missing or not a PNG
    int height = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* at(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

Picture readScreenshot(const std::filesystem::path& hostPath);
