#pragma once
// What a player sets up to make an item live: a text that is a template of console variables, an
// ordered list of colour rules, and a condition for showing the item. Plain values, compared and
// copied whole; what a frame works out from them is kept elsewhere (LiveSlot).

#include <cstdint>
#include <string>
#include <vector>

enum class Compare : std::uint8_t { Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual };
constexpr int compareCount = 6;
const char* compareSymbol(Compare op); // "<", "<=", ">", ">=", "=", "!="

// variable op number; a variable that is missing or not a number makes no test hold.
struct ValueTest {
    std::string variable;
    Compare op = Compare::Greater;
    double number = 0.0;

    bool holds(double value) const; // inline below: every rule and test of every live item asks
    bool operator==(const ValueTest& other) const {
        return variable == other.variable && op == other.op && number == other.number;
    }
};

inline bool ValueTest::holds(double value) const {
    switch (op) {
    case Compare::Less:
        return value < number;
    case Compare::LessEqual:
        return value <= number;
    case Compare::Greater:
        return value > number;
    case Compare::GreaterEqual:
        return value >= number;
    case Compare::Equal:
        return value == number;
    case Compare::NotEqual:
        return value != number;
    }
    return false;
}

struct ColorRule {
    ValueTest test;
    float color[3] = {1.0f, 0.0f, 0.0f};
    std::int32_t opacity = 255;

    bool operator==(const ColorRule& other) const;
};

// The game states a condition can ask for; Always asks for none.
enum class GameState : std::uint8_t { Always, Freeplay, CustomTraining, Neither };
constexpr int gameStateCount = 4;
const char* gameStateName(GameState state); // as the editor offers it

enum class Combine : std::uint8_t { All, Any };

struct ShowCondition {
    GameState state = GameState::Always;
    Combine combine = Combine::All;
    std::vector<ValueTest> tests;

    bool asksNothing() const { return state == GameState::Always && tests.empty(); }
    bool operator==(const ShowCondition& other) const {
        return state == other.state && combine == other.combine && tests == other.tests;
    }
};

struct LiveSettings {
    bool templateText = false; // a text item's text is a template (TextTemplate.h)
    std::vector<ColorRule> colorRules;
    ShowCondition showWhen;

    bool asksNothing() const { return !templateText && colorRules.empty() && showWhen.asksNothing(); }
    bool operator==(const LiveSettings& other) const {
        return templateText == other.templateText && colorRules == other.colorRules &&
               showWhen == other.showWhen;
    }
};
