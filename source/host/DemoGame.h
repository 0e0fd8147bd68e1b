#pragma once
// The demo game's live values: what a match would publish, made up from the frames since the game
// began (60 a second), so that every run, windowed or headless, and every test sees the same ones.
//
//   game_speed          0 to 2300 game units, speeding up and slowing down every 12 seconds
//   game_boost          0 to 100, drained in 3 seconds, then refilled by pads of 12
//   game_clock          seconds left of a 5-minute match, counting down, then a new match
//   game_score_blue     a blue goal every 40 seconds of a match
//   game_score_orange   an orange goal every 65 seconds of a match

#include <string>
#include <utility>
#include <vector>

struct DemoGameState {
    double speed; // game units
    int boost;
    int clock; // seconds left
    int scoreBlue;
    int scoreOrange;
};

DemoGameState demoGameAt(long long frame);
// The same state as console variables: (name, value) in the order above.
std::vector<std::pair<std::string, std::string>> demoGameVariables(long long frame);
