/*
 * Turns live settings and test values into JSON records and back. The writers leave out whatever
 * still has its default, and the readers start from default settings, so a missing key and a
 * default mean the same. Reading goes through small helpers that fetch a member, check its type
 * and throw LiveJsonError with the name of the offending part. The result is built in a local
 * value, so a throw midway hands the caller nothing half read.
 */
#include "Drawlet/live/LiveJson.h"

#include <algorithm>
#include <cmath>
#include <string>

using Json = nlohmann::json;

namespace {
// Indexed by GameState's number in both directions, so the order must follow the enum. The words
// are what layouts hold: changing one makes records saved with it unreadable.
const char* const stateKeys[gameStateCount] = {"always", "freeplay", "customTraining", "neither"};

Json testJson(const ValueTest& test) {
    return Json{{"variable", test.variable}, {"compare", compareSymbol(test.op)}, {"number", test.number}};
}

// The returned reference points into `record`, which must outlive its use. `where` only words the
// error.
const Json& member(const Json& record, const char* key, const char* where) {
    if (!record.is_object()) throw LiveJsonError(std::string(where) + " is not a record");
    const auto found = record.find(key);
    if (found == record.end()) throw LiveJsonError(std::string(where) + " has no \"" + key + "\"");
    return *found;
}

std::string textOf(const Json& value, const char* what) {
    if (!value.is_string()) throw LiveJsonError(std::string(what) + " is not a text");
    return value.get<std::string>();
}

// A finite number outside the range is moved to the nearer end, not refused: an opacity of 300
// read with the range 0 to 255 gives 255.
double numberOf(const Json& value, const char* what, double min, double max) {
    if (!value.is_number()) throw LiveJsonError(std::string(what) + " is not a number");
    const double number = value.get<double>();
    // Checked before the clamp, which would let a NaN through and turn an infinity into a limit.
    if (!std::isfinite(number)) throw LiveJsonError(std::string(what) + " is not a number");
    return std::clamp(number, min, max);
}

ValueTest testFrom(const Json& record, const char* where) {
    ValueTest test;
    test.variable = textOf(member(record, "variable", where), "\"variable\"");
    const std::string symbol = textOf(member(record, "compare", where), "\"compare\"");
    bool known = false;
    // Matches against the very symbols compareSymbol writes, so reading and writing can't drift
    // apart. compareCount has to cover every Compare value, or the last ones would be written but
    // refused here.
    for (int i = 0; i < compareCount; ++i)
        if (symbol == compareSymbol(static_cast<Compare>(i))) {
            test.op = static_cast<Compare>(i);
            known = true;
        }
    if (!known) throw LiveJsonError("\"" + symbol + "\" is not a comparison");
    const double limit = 1e300;
    test.number = numberOf(member(record, "number", where), "\"number\"", -limit, limit);
    return test;
}

const Json& listOf(const Json& value, const char* what) {
    if (!value.is_array()) throw LiveJsonError(std::string(what) + " is not a list");
    return value;
}
} // namespace

Json liveSettingsJson(const LiveSettings& settings) {
    Json record = Json::object();
    if (settings.templateText) record["template"] = true;
    if (!settings.colorRules.empty()) {
        Json rules = Json::array();
        // Array order is kept both ways, since the rules are an ordered list.
        for (const ColorRule& rule : settings.colorRules) {
            Json entry = testJson(rule.test);
            entry["color"] = {rule.color[0], rule.color[1], rule.color[2]};
            entry["opacity"] = rule.opacity;
            rules.push_back(std::move(entry));
        }
        record["colorRules"] = std::move(rules);
    }
    const ShowCondition& condition = settings.showWhen;
    // A condition without tests or a state is dropped whole, along with its `combine`: Any with no
    // tests comes back as the default All.
    if (!condition.asksNothing()) {
        Json when = Json::object();
        when["state"] = stateKeys[static_cast<int>(condition.state)];
        when["combine"] = condition.combine == Combine::All ? "all" : "any";
        Json tests = Json::array();
        for (const ValueTest& test : condition.tests)
            tests.push_back(testJson(test));
        when["tests"] = std::move(tests);
        record["showWhen"] = std::move(when);
    }
    return record;
}

LiveSettings liveSettingsFrom(const Json& record) {
    if (!record.is_object()) throw LiveJsonError("\"live\" is not a record");
    LiveSettings settings;
    // An absent key leaves the default standing; a key of the wrong type throws.
    if (const auto found = record.find("template"); found != record.end()) {
        if (!found->is_boolean()) throw LiveJsonError("\"template\" is not true or false");
        settings.templateText = found->get<bool>();
    }
    if (const auto found = record.find("colorRules"); found != record.end()) {
        for (const Json& entry : listOf(*found, "\"colorRules\"")) {
            ColorRule rule;
            rule.test = testFrom(entry, "a colour rule");
            const Json& color = member(entry, "color", "a colour rule");
            // The size is checked first because the loop below indexes three elements.
            if (!color.is_array() || color.size() != 3)
                throw LiveJsonError("a rule's \"color\" is not 3 numbers");
            for (std::size_t i = 0; i < 3; ++i)
                rule.color[i] = static_cast<float>(numberOf(color[i], "a rule's \"color\"", 0.0, 1.0));
            // Clamped before rounding, so the result stays within 0 to 255; 127.6 becomes 128.
            rule.opacity = static_cast<std::int32_t>(
                std::lround(numberOf(member(entry, "opacity", "a colour rule"), "\"opacity\"", 0.0, 255.0)));
            settings.colorRules.push_back(rule);
        }
    }
    if (const auto found = record.find("showWhen"); found != record.end()) {
        ShowCondition& condition = settings.showWhen;
        // Once "showWhen" is there, its three members are all required, as the writer puts in all
        // three.
        const std::string state = textOf(member(*found, "state", "\"showWhen\""), "\"state\"");
        const auto known = std::find(std::begin(stateKeys), std::end(stateKeys), state);
        if (known == std::end(stateKeys)) throw LiveJsonError("\"" + state + "\" is not a game state");
        // The position in the table is the enum's number: "customTraining" is found at 2, which is
        // GameState::CustomTraining.
        condition.state = static_cast<GameState>(known - std::begin(stateKeys));
        const std::string combine = textOf(member(*found, "combine", "\"showWhen\""), "\"combine\"");
        if (combine != "all" && combine != "any")
            throw LiveJsonError("\"" + combine + "\" is not all or any");
        condition.combine = combine == "all" ? Combine::All : Combine::Any;
        for (const Json& entry : listOf(member(*found, "tests", "\"showWhen\""), "\"tests\""))
            condition.tests.push_back(testFrom(entry, "a condition's test"));
    }
    return settings;
}

Json testValuesJson(const TestValues& values) {
    Json record = Json::object();
    for (const auto& [name, value] : values.values)
        record[name] = value;
    return record;
}

TestValues testValuesFrom(const Json& record) {
    if (!record.is_object()) throw LiveJsonError("\"testValues\" is not a record");
    TestValues values;
    // Goes through set() to keep the list sorted by name and each name in it once. Values must be
    // JSON strings; a bare number is refused.
    for (const auto& [name, value] : record.items())
        values.set(name, textOf(value, "a test value"));
    return values;
}
