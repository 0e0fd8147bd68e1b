#pragma once
// Recorded game values for --feed: a CSV file whose first line names the columns, a frame or time
// column first and then one column per console variable, and one line per moment after it.
//
//   frame,game_speed,game_boost        time,game_speed
//   0,0,33                             0,0
//   30,512.5,30                        0.5,512.5
//
// Frames count from the moment the game began (60 a second); times are seconds from then. Each
// value is a number, published as it is written, from its row's frame until the next row's.
// Cells are plain numbers and names: no quoting.

#include <optional>
#include <string>
#include <utility>
#include <vector>

class GameFeed {
  public:
    struct Row {
        long long frame; // from which the row's values hold
        std::vector<std::string> values;
    };

    GameFeed(std::vector<std::string> names, std::vector<Row> rows);

    const std::vector<std::string>& names() const { return names_; }
    // The values that hold at this frame, as (name, value); empty before the first row.
    std::vector<std::pair<std::string, std::string>> variablesAt(long long frame) const;

  private:
    std::vector<std::string> names_;
    std::vector<Row> rows_; // frames rising (two close times may share one)
};

struct ParsedFeed {
    std::optional<GameFeed> feed;
    std::string error; // "line N: ..." when the file cannot be played
};

ParsedFeed parseGameFeed(const std::string& text);
