/*
 * Keeps the host's game variables in step with the runtime's game mode, taking values from the
 * feed if there is one and from the demo game otherwise.
 */
#include "host/GamePublisher.h"

#include "host/DemoGame.h"

void GamePublisher::play(GameFeed feed) {
    feed_ = std::move(feed);
}

void GamePublisher::withdraw(HostRuntime& runtime) {
    for (const std::string& name : published_)
        runtime.removeVariable(name);
    published_.clear();
}

void GamePublisher::publish(HostRuntime& runtime) {
    if (runtime.gameMode != mode_) {
        withdraw(runtime);
        mode_ = runtime.gameMode;
        frame_ = -1;
    }
    if (mode_ == GameMode::None) return;
    // A mode change leaves the count at -1, so the first frame of a game is frame 0.
    ++frame_;
    for (const auto& [name, value] : feed_ ? feed_->variablesAt(frame_) : demoGameVariables(frame_)) {
        auto variable = runtime.findVariable(name);
        if (variable == nullptr) {
            ConsoleVariable made;
            made.name = name;
            made.description = "the game's " + name + " (gantry-host)";
            made.saveToConfig = false; // the game's, not the player's
            variable = runtime.registerVariable(made);
            // Noted as the publisher's own, so later frames may change it and withdraw may remove
            // it.
            published_.insert(name);
        } else if (published_.count(name) == 0) {
            continue; // a plugin's own variable of that name stays the plugin's
        }
        variable->value = value;
    }
}
