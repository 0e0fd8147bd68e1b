#pragma once
// A layout's test values: a value per variable name, which "Preview with test values" shows in
// place of the game's, so a live HUD is built and checked outside a match. Saved with the layout.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct TestValues {
    std::vector<std::pair<std::string, std::string>> values; // name, value; by name

    const std::string* find(std::string_view name) const {
        for (const auto& [key, value] : values)
            if (key == name) return &value;
        return nullptr;
    }
    void set(std::string_view name, std::string_view value) {
        for (auto& [key, kept] : values)
            if (key == name) {
                kept = value;
                return;
            }
        auto at = values.begin();
        while (at != values.end() && at->first < name)
            ++at;
        values.emplace(at, name, value);
    }
    void erase(std::string_view name) {
        for (auto at = values.begin(); at != values.end(); ++at)
            if (at->first == name) {
                values.erase(at);
                return;
            }
    }
    // Adds the other's values for names this one lacks (an import added to the items).
    void addMissing(const TestValues& other) {
        for (const auto& [key, value] : other.values)
            if (!find(key)) set(key, value);
    }
    bool operator==(const TestValues& other) const { return values == other.values; }
};
