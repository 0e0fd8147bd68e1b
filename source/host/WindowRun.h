#pragma once
// The interactive host: a GLFW window with OpenGL 3, the overlay drawn by Dear ImGui.

#include <string>
#include <vector>

#include "host/HostScript.h"

class Host;
struct HostOptions;

// Runs until the window closes, the frame count is reached or the script ends.
// Returns the process exit status.
int runWindow(Host& host, const HostOptions& options, const std::vector<ScriptStep>& script);
