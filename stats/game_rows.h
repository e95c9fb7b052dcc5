// A finished game as the rows the database keeps: its seats with their places, and
// one row per move with the words and points of its record line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stats/game_database.h"

namespace kem {

// How a seat was played, as the database keeps it.
enum class TSeatPlay : int { Computer = 1, Here = 2, Remote = 3 };

struct TSeatRow {
  int Seat = 0;
  std::string Name;  // Windows-1250
  TSeatPlay Play = TSeatPlay::Here;
  int Level = 0;     // the computer's 1..7; 0 for a person
  std::int32_t Score = 0;
  int Place = 0;

  bool operator==(const TSeatRow&) const = default;
};

struct TMoveRow {
  int Number = 0;     // 1, 2 ... in the order of the game
  int Seat = 0;
  std::string Kind;   // "ruch", "pas" or "wymiana"
  std::string Words;  // Windows-1250, as the record writes them
  std::int32_t Score = 0;
  std::optional<int> TilesLaid;  // none when the record holds no move for the line
  std::optional<std::int32_t> Seconds;
  std::optional<bool> HintUsed;

  bool operator==(const TMoveRow&) const = default;
};

struct TGameRows {
  std::int64_t FinishedAt = 0;  // seconds since 1970-01-01 UTC
  std::string Dictionary;  // Windows-1250
  int Network = 0;         // 0 at this computer, 1 hosted here, 2 joined
  std::vector<TSeatRow> Seats;
  std::vector<TMoveRow> Moves;
  std::vector<std::uint8_t> SavedGame;  // the game file's bytes

  bool operator==(const TGameRows&) const = default;
};

TGameRows GameRows(const TFinishedGame& finished);

}  // namespace kem
