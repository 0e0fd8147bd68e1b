/*
 * Walks the script's steps in order, gathering input in input_ until a step runs a frame. That
 * frame receives everything gathered, after which the one-frame parts are reset while cursor and
 * buttons persist. Console, game and car steps bypass this and change the runtime directly. A
 * frame function that returns false ends the script at once.
 */
#include "host/ScriptPlayer.h"

#include "pluginsdk/HostRuntime.h"

ScriptPlayer::ScriptPlayer(HostRuntime& runtime, std::vector<ScriptStep> steps)
    : runtime_(runtime), steps_(std::move(steps)) {}

// Resetting comes after the call, so the frame sees the full input and the next one does not
// repeat it.
bool ScriptPlayer::frame(const RunFrame& runFrame, const std::string& screenshotPath) {
    const bool goOn = runFrame(input_, screenshotPath);
    // Typing, keys and the wheel act in one frame; the buttons stay as the script left them.
    input_.typed.clear();
    input_.keys.clear();
    input_.ctrl = input_.shift = input_.alt = false;
    input_.wheel = 0.0f;
    input_.resizeWidth = input_.resizeHeight = 0;
    return goOn;
}

// No frame is added at the end: input from steps after the last frame stays in input_ and is not
// played.
bool ScriptPlayer::play(const RunFrame& runFrame) {
    using Kind = ScriptStep::Kind;
    for (const ScriptStep& step : steps_) {
        bool goOn = true;
        switch (step.kind) {
        case Kind::Command:
            runtime_.executeCommand(step.text);
            break;
        case Kind::Key:
            input_.keys.push_back(step.count);
            // Modifiers are joined for the whole frame: Ctrl+A followed by B with no frame between
            // them delivers both keys with Ctrl held.
            input_.ctrl = input_.ctrl || step.ctrl;
            input_.shift = input_.shift || step.shift;
            input_.alt = input_.alt || step.alt;
            // Only a plain key also reaches the runtime's bound keys; a combination goes into the
            // frame input alone.
            if (!step.ctrl && !step.shift && !step.alt) runtime_.pressKey(step.text);
            break;
        case Kind::Wheel:
            input_.wheel += step.x;
            break;
        case Kind::Mouse:
            input_.cursorX = step.x;
            input_.cursorY = step.y;
            break;
        case Kind::Down:
            input_.buttonDown = true;
            break;
        case Kind::Up:
            input_.buttonDown = false;
            break;
        case Kind::Click:
            input_.cursorX = step.x;
            input_.cursorY = step.y;
            goOn = frame(runFrame); // hover first, as a real pointer would
            input_.buttonDown = true;
            // Once a frame has said stop, the short circuit skips the rest of the click.
            goOn = goOn && frame(runFrame);
            input_.buttonDown = false;
            goOn = goOn && frame(runFrame);
            break;
        case Kind::RightClick:
            input_.cursorX = step.x;
            input_.cursorY = step.y;
            goOn = frame(runFrame);
            input_.rightButtonDown = true;
            goOn = goOn && frame(runFrame);
            input_.rightButtonDown = false;
            goOn = goOn && frame(runFrame);
            break;
        case Kind::Type:
            input_.typed += step.text;
            break;
        case Kind::Frames:
            // A count of 0 runs no frame, so gathered input waits for a later step.
            for (int i = 0; i < step.count && goOn; ++i)
                goOn = frame(runFrame);
            break;
        case Kind::Game:
            // Text other than the two known modes selects None.
            runtime_.gameMode = step.text == "freeplay"   ? GameMode::Freeplay
                                : step.text == "training" ? GameMode::CustomTraining
                                                          : GameMode::None;
            break;
        case Kind::Car:
            runtime_.localCar = Vector{step.x, step.y, step.z};
            break;
        case Kind::NoCar:
            runtime_.localCar.reset();
            break;
        case Kind::Resize:
            input_.resizeWidth = static_cast<int>(step.x);
            input_.resizeHeight = static_cast<int>(step.y);
            break;
        case Kind::Screenshot:
            goOn = frame(runFrame, step.text);
            break;
        }
        if (!goOn) return false;
    }
    return true;
}
