/*
 * Computes a made-up match from the frame number alone, so the same frame gives the same values in
 * any order of calls. demoGameAt works out the state and demoGameVariables turns it into text.
 * Clock and scores start over with each match, while speed and boost follow cycles of their own
 * that run on across matches.
 */
#include "host/DemoGame.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
constexpr long long framesPerSecond = 60;
constexpr double pi = 3.14159265358979323846;
constexpr long long speedCycle = 12 * framesPerSecond;
constexpr long long boostDrain = 3 * framesPerSecond;
constexpr long long boostPadEvery = 40; // frames between two pads while refilling
constexpr int boostPad = 12;
constexpr int matchSeconds = 300;
constexpr long long matchFrames = (matchSeconds + 1) * framesPerSecond; // 5:00 down to 0:00 shown
constexpr long long blueGoalEvery = 40 * framesPerSecond;
constexpr long long orangeGoalEvery = 65 * framesPerSecond;

int boostAt(long long frame) {
    // A full tank drained at 100 per 3 seconds, then pads until full, and full for one pad's time.
    constexpr long long refillFrames = (100 / boostPad + 2) * boostPadEvery;
    // The refill lasts (8 + 2) * 40 = 400 frames, so a whole cycle is 180 + 400 = 580.
    const long long inCycle = frame % (boostDrain + refillFrames);
    // Halfway through the drain, at frame 90, this gives 100 - 50 = 50.
    if (inCycle < boostDrain) return static_cast<int>(100 - inCycle * 100 / boostDrain);
    const long long pads = (inCycle - boostDrain) / boostPadEvery;
    // Eight pads give 96, and the ninth would give 108, so it is capped at 100.
    return static_cast<int>(std::min<long long>(100, pads * boostPad));
}

std::string fixed(double value, int decimals) {
    char text[32];
    // to_chars writes no terminator, so the string is built from the start and end pointers.
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
    return std::string(text, end);
}
} // namespace

DemoGameState demoGameAt(long long frame) {
    const long long inMatch = frame % matchFrames;
    DemoGameState state;
    // Zero at the start of a cycle, 1150 * 2 = 2300 at frame 360 and back to zero at 720.
    state.speed = 1150.0 * (1.0 - std::cos(2.0 * pi * static_cast<double>(frame % speedCycle) / speedCycle));
    state.boost = boostAt(frame);
    // Whole-number division holds each second for 60 frames, so 300 and 0 both show for a full
    // second.
    state.clock = matchSeconds - static_cast<int>(inMatch / framesPerSecond);
    // A match has 18060 frames, and a blue goal falls every 2400, so blue ends on 7; orange, every
    // 3900, ends on 4.
    state.scoreBlue = static_cast<int>(inMatch / blueGoalEvery);
    state.scoreOrange = static_cast<int>(inMatch / orangeGoalEvery);
    return state;
}

std::vector<std::pair<std::string, std::string>> demoGameVariables(long long frame) {
    const DemoGameState state = demoGameAt(frame);
    return {{"game_speed", fixed(state.speed, 1)},
            {"game_boost", std::to_string(state.boost)},
            {"game_clock", std::to_string(state.clock)},
            {"game_score_blue", std::to_string(state.scoreBlue)},
            {"game_score_orange", std::to_string(state.scoreOrange)}};
}
