#pragma once
// Where a browser starts: the user's pictures folder, where most images to pick are.

#include <string>

// The user's pictures folder as the browser names it (through the drive map), when it exists and
// a drive reaches it; else the root of drive C, "C:/".
std::string firstBrowserFolder();
