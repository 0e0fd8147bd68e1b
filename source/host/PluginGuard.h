#pragma once
// Calls into a plugin that cannot take the host down: an exception a plugin lets out becomes
// one console line and the frame goes on.

#include <functional>
#include <string>

#include "pluginsdk/HostRuntime.h"

// Runs the call; false, with "WHAT failed: reason" logged, when it threw.
template <class Call> bool guardedCall(HostRuntime& runtime, const std::string& what, Call&& call) {
    try {
        call();
        return true;
    } catch (...) {
        runtime.log(what + " failed: " + describeCurrentException());
        return false;
    }
}

// The same for a call that draws with Dear ImGui: windows, ids and styles it left open when it
// threw are closed again, so the frame can still end.
void guardedUiCall(HostRuntime& runtime, const std::string& what, const std::function<void()>& call);
