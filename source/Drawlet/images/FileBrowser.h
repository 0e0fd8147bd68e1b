#pragma once
// The image file browser's memory: one per textured kind, so each keeps its own folder and selection.

#include <cstdint>
#include <string>

#include "Drawlet/images/FolderWatch.h"

// What one image browser remembers between frames and openings.
struct FileBrowserState {
    char currentDirectory[1024] = "C:/"; // listed folder, also the drive combo's face
    std::int32_t selectedFileIndex = -1; // position in this frame's file list
    char newFolderName[128] = "";
    bool placed = false;           // currentDirectory was set to the first folder at the first opening
    std::string reportedDirectory; // the folder whose unreadable entries were last logged
    FolderWatch folder;            // the listed folder's entries, read on a thread of its own
    // A file picked while its folder was still being read, by name: the complete listing puts it
    // elsewhere, and the pick follows it there.
    std::uint64_t pickReading = 0;
    std::string pickedName;
};

// One per textured kind, kept for the life of the library.
extern FileBrowserState textureBrowserState;
extern FileBrowserState tileBrowserState;
extern FileBrowserState rotatedTileBrowserState;

// Ends the browsers' reading threads; the plugin's unload calls it before the library goes.
void stopFolderReadings();
