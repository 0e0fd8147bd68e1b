#pragma once
// Plays a host script: console steps act at once, input steps change the next frame's input,
// frame steps run frames through the caller's frame function.

#include <functional>
#include <string>
#include <vector>

#include "host/FrameInput.h"
#include "host/HostScript.h"

class HostRuntime;

class ScriptPlayer {
  public:
    // Runs one frame with this input; screenshotPath is empty unless the step asked for one.
    // Returns false to stop the run (the window was closed).
    using RunFrame = std::function<bool(const FrameInput& input, const std::string& screenshotPath)>;

    ScriptPlayer(HostRuntime& runtime, std::vector<ScriptStep> steps);
    bool play(const RunFrame& runFrame); // false when a frame stopped the run
    const FrameInput& input() const { return input_; }

  private:
    bool frame(const RunFrame& runFrame, const std::string& screenshotPath = "");

    HostRuntime& runtime_;
    std::vector<ScriptStep> steps_;
    FrameInput input_;
};
