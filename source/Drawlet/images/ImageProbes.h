#pragma once
// The small file probes behind a textured item's path field. Paths are Windows-style and are
// mapped to the host path before any file is touched; each call opens and closes its own file.

#include <cstdint>
#include <fstream>

// The file for reading only, or a failed stream when the path names no regular file.
std::ifstream openExistingFile(const char* path);
// True when openExistingFile succeeds: a read-only file counts, a directory does not.
bool fileExists(const char* path);
// True when the last four characters are ".png", ".jpg" or "jpeg", in any case.
bool hasImageExtension(const char* path);
// Pixel size declared by a PNG, GIF or JPEG header; the sizes are written only on true.
bool readImageSize(const char* path, std::int32_t& pixelWidth, std::int32_t& pixelHeight);
