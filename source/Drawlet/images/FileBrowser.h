#pragma once
// The image file browser's memory: one per textured kind, so each keeps its own folder and selection.

#include <cstdint>
#include <string>

#include "Drawlet/images/ListingCache.h"

// What one image browser remembers between frames and openings.
struct FileBrowserState {
    char currentDirectory[1024] = "C:/"; // listed folder, also the drive combo's face
    std::int32_t selectedFileIndex = -1; // position in this frame's file list
    char newFolderName[128] = "";
    std::string reportedDirectory; // the folder whose unreadable entries were last logged
    ListingCache listing;          // the listed folder's entries, read again when it changes
};

// One per textured kind, kept for the life of the library.
extern FileBrowserState textureBrowserState;
extern FileBrowserState tileBrowserState;
extern FileBrowserState rotatedTileBrowserState;
