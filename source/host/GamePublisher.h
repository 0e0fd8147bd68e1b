#pragma once
// The host's game variables: while the game is in freeplay or custom training, the demo game's
// values (DemoGame.h), or a --feed file's, are console variables of the host's own that change
// every frame. Outside a game they do not exist, as in the real game.

#include <optional>
#include <set>
#include <string>

#include "host/GameFeed.h"
#include "pluginsdk/HostRuntime.h"

class GamePublisher {
  public:
    void play(GameFeed feed); // instead of the demo game
    // Once a frame, before the plugins draw. A game begins again (frame 0) whenever the mode
    // changes to freeplay or custom training.
    void publish(HostRuntime& runtime);
    const std::set<std::string>& published() const { return published_; } // the variables out now

  private:
    void withdraw(HostRuntime& runtime);

    std::optional<GameFeed> feed_;
    GameMode mode_ = GameMode::None;
    long long frame_ = -1;
    std::set<std::string> published_; // the variables this publisher made, and only those
};
