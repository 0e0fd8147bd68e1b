/*
 * Gives comparisons and game states their wording and compares colour rules field by field.
 */
#include "Drawlet/live/LiveSettings.h"

// LiveJson.cpp saves these symbols and matches them on reading, so they must stay distinct and
// unchanged.
const char* compareSymbol(Compare op) {
    switch (op) {
    case Compare::Less:
        return "<";
    case Compare::LessEqual:
        return "<=";
    case Compare::Greater:
        return ">";
    case Compare::GreaterEqual:
        return ">=";
    case Compare::Equal:
        return "=";
    case Compare::NotEqual:
        return "!=";
    }
    // Reached only by a value outside the enum.
    return "?";
}

// Colours compare exactly, without a tolerance.
bool ColorRule::operator==(const ColorRule& other) const {
    return test == other.test && color[0] == other.color[0] && color[1] == other.color[1] &&
           color[2] == other.color[2] && opacity == other.opacity;
}

const char* gameStateName(GameState state) {
    switch (state) {
    case GameState::Always:
        return "Always";
    case GameState::Freeplay:
        return "Freeplay";
    case GameState::CustomTraining:
        return "Custom training";
    case GameState::Neither:
        return "Neither";
    }
    return "?";
}
