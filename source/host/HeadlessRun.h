#pragma once
// The host without a window: Dear ImGui frames with nothing rendered, the overlay drawn into
// the background draw list or, with --trace, onto the recording canvas and printed.

#include <vector>

#include "host/HostScript.h"

class Host;
struct HostOptions;

int runHeadless(Host& host, const HostOptions& options, const std::vector<ScriptStep>& script);
