#pragma once
// Live settings and test values in a layout file: an item's "live" record and the layout's
// "testValues" (name to value). Reading clamps what is out of range and refuses the rest with a
// reason (LiveJsonError), so the layout reader can keep a record it cannot take as it came.

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "Drawlet/live/LiveSettings.h"
#include "Drawlet/live/TestValues.h"

struct LiveJsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

nlohmann::json liveSettingsJson(const LiveSettings& settings); // only what differs from the defaults
LiveSettings liveSettingsFrom(const nlohmann::json& record);   // throws LiveJsonError
nlohmann::json testValuesJson(const TestValues& values);
TestValues testValuesFrom(const nlohmann::json& record); // throws LiveJsonError
