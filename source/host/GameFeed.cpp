/*
 * Turns the text of a feed into rows of values and finds the row that holds at a given frame.
 * parseGameFeed goes line by line: the first non-blank line fixes the variable names and whether
 * moments are frames or seconds, and later non-blank lines become rows. A fault in a line ends the
 * parse with a message naming that line, so a feed comes out whole or not at all. Each row must
 * come later than the one before it, which leaves the rows sorted by frame, as the binary search
 * in variablesAt needs.
 */
#include "host/GameFeed.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iterator>

namespace {
constexpr double framesPerSecond = 60.0;
constexpr long long lastFrame = 1000000000000LL; // some 500 years of frames: any real recording
constexpr double lastSecond = 1000000000.0;

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    // With nothing but blanks there is no first character to cut from, and substr would throw on
    // npos.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> cellsOf(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (auto comma = line.find(','); comma != std::string::npos; comma = line.find(',', start)) {
        cells.push_back(trimmed(line.substr(start, comma - start)));
        start = comma + 1;
    }
    // The text after the last comma is a cell too, even when empty: "a,b," gives three cells. So
    // there is at least one cell, and parseGameFeed can read cells[0] unchecked.
    cells.push_back(trimmed(line.substr(start)));
    return cells;
}

bool isVariableName(const std::string& text) {
    // Taken as unsigned char because isalnum is undefined for the negative values that bytes above
    // 127 may have as plain char.
    const auto nameChar = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
    return !text.empty() && !std::isdigit(static_cast<unsigned char>(text[0])) &&
           std::all_of(text.begin(), text.end(), nameChar);
}

template <typename Number> std::optional<Number> numberIn(const std::string& text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use and still reports success, so "12x"
    // would pass as 12 without the comparison of end.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> finiteNumberIn(const std::string& text) {
    const auto value = numberIn<double>(text);
    // from_chars also reads "inf" and "nan" as doubles; neither counts as a number here.
    return value && std::isfinite(*value) ? value : std::nullopt;
}

struct Moment {
    long long frame;
    double written; // as the column has it, to tell a row that does not come later
};

// A frame as it is, or the first frame at or after a time.
std::optional<Moment> momentIn(const std::string& cell, bool inSeconds) {
    if (inSeconds) {
        const auto seconds = finiteNumberIn(cell);
        if (!seconds || *seconds < 0 || *seconds > lastSecond) return std::nullopt;
        // At 0.5 seconds the product is 30 and the frame 30; at 0.51 it is 30.6 and the frame 31.
        // The small subtraction keeps a product that rounding left just above a whole frame from
        // moving on to the next.
        return Moment{static_cast<long long>(std::ceil(*seconds * framesPerSecond - 1e-6)), *seconds};
    }
    const auto frame = numberIn<long long>(cell);
    if (!frame || *frame < 0 || *frame > lastFrame) return std::nullopt;
    return Moment{*frame, static_cast<double>(*frame)};
}

// A cell named in an error line, cut so that a line of a binary file stays a short message.
std::string quoted(const std::string& text) {
    constexpr std::size_t shown = 40;
    return "\"" + (text.size() > shown ? text.substr(0, shown) + "..." : text) + "\"";
}
} // namespace

GameFeed::GameFeed(std::vector<std::string> names, std::vector<Row> rows)
    : names_(std::move(names)), rows_(std::move(rows)) {}

std::vector<std::pair<std::string, std::string>> GameFeed::variablesAt(long long frame) const {
    // Finds the first row that starts after this frame; the one before it holds. With rows at 0
    // and 30, frame 29 gives the first row and frame 30 the second. Where two rows share a frame,
    // the later one wins.
    const auto after = std::upper_bound(rows_.begin(), rows_.end(), frame,
                                        [](long long at, const Row& row) { return at < row.frame; });
    if (after == rows_.begin()) return {};
    const Row& row = *std::prev(after);
    std::vector<std::pair<std::string, std::string>> variables;
    // Relies on each row having one value per name; parseGameFeed checks this, the constructor
    // does not.
    for (std::size_t i = 0; i < names_.size(); ++i)
        variables.emplace_back(names_[i], row.values[i]);
    return variables;
}

ParsedFeed parseGameFeed(const std::string& text) {
    std::vector<std::string> names;
    std::vector<GameFeed::Row> rows;
    bool inSeconds = false;
    std::optional<double> previous;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // A last line without a line end gives npos, which min turns into the end of the text;
        // start then passes the size and the loop ends.
        const auto end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Blank lines are skipped after they are counted, so the numbers in messages match the
        // file.
        if (trimmed(line).empty()) continue;
        const std::string at = "line " + std::to_string(lineNumber) + ": ";
        std::vector<std::string> cells = cellsOf(line);
        if (names.empty()) {
            if (cells[0] != "frame" && cells[0] != "time")
                return {std::nullopt,
                        at + "the first column is \"frame\" or \"time\", not " + quoted(cells[0])};
            if (cells.size() < 2) return {std::nullopt, at + "no variable columns after " + quoted(cells[0])};
            inSeconds = cells[0] == "time";
            for (std::size_t i = 1; i < cells.size(); ++i) {
                const std::string column = "column " + std::to_string(i + 1) + ": ";
                if (!isVariableName(cells[i]))
                    return {std::nullopt, at + column + quoted(cells[i]) +
                                              " is not a variable name (letters, digits and _)"};
                // Looks only among the variable columns before this one. The first column is left
                // out, so a variable may itself be called "frame".
                if (std::find(cells.begin() + 1, cells.begin() + static_cast<long>(i), cells[i]) !=
                    cells.begin() + static_cast<long>(i))
                    return {std::nullopt, at + column + quoted(cells[i]) + " is named twice"};
            }
            names.assign(cells.begin() + 1, cells.end());
            continue;
        }
        if (cells.size() != names.size() + 1)
            return {std::nullopt, at + std::to_string(cells.size()) + " cells, the first line has " +
                                      std::to_string(names.size() + 1)};
        const auto moment = momentIn(cells[0], inSeconds);
        if (!moment)
            return {std::nullopt, at + (inSeconds ? "time " + quoted(cells[0]) +
                                                        " is not a number of seconds from 0 to 1000000000"
                                                  : "frame " + quoted(cells[0]) +
                                                        " is not a whole number from 0 to 1000000000000")};
        // Compares the moments as written, not the frames: times 0.501 and 0.502 both land on
        // frame 31 and are accepted, while a repeated time is refused.
        if (previous && moment->written <= *previous)
            return {std::nullopt, at + (inSeconds ? "time " : "frame ") + cells[0] +
                                      " does not come after the row before it"};
        previous = moment->written;
        // The cells are only checked as numbers; the row keeps their text.
        for (std::size_t i = 1; i < cells.size(); ++i)
            if (!finiteNumberIn(cells[i]))
                return {std::nullopt, at + "column " + std::to_string(i + 1) + " (" + names[i - 1] +
                                          "): " + quoted(cells[i]) + " is not a number"};
        rows.push_back({moment->frame, std::vector<std::string>(cells.begin() + 1, cells.end())});
    }
    if (names.empty())
        return {std::nullopt, "empty: the first line names the columns (frame or time, then variables)"};
    if (rows.empty()) return {std::nullopt, "no rows after the first line"};
    return {GameFeed(std::move(names), std::move(rows)), ""};
}
