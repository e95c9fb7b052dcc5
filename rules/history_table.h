// The game record read back as a table of moves: who moved, the words, the points
// and each player's running total. The record names no seat per move; the head
// lists the seats in play in turn order and the moves follow that order.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kem {

struct THistoryRow {
  int Number = 0;          // 1, 2, ... in the order of the game
  std::string Player;      // the name from the head, Windows-1250
  std::string Square;      // "8h", "j8"; empty for a pass or an exchange
  std::string Words;       // "kot/ta": as the record writes them, blanks in upper case
  std::string Kind;        // "ruch", "pas" or "wymiana"
  std::int32_t Points = 0;
  std::int32_t Total = 0;  // the player's points after this move
};

// The rows of the moves in `lines`, a record whose head holds `seatsInPlay` lines.
// The end of the game and anything after it are no moves, nor is the mark of a take-back.
// With the seats of the head in `turnOrder`, a row names its seat as the results do
// ("Gracz (Gracz 3)"), so that two seats of one name are told apart; else by the name.
std::vector<THistoryRow> MoveHistory(const std::vector<std::string>& lines, int seatsInPlay,
                                     const std::vector<int>& turnOrder = {});

// The same record in UTF-8 with CR LF line ends, for programs that do not read
// Windows-1250.
std::string RecordTextUtf8(const std::vector<std::string>& lines);
// Writes it; false when the file cannot be written completely.
bool SaveRecordUtf8(const std::vector<std::string>& lines, const std::filesystem::path& path);

}  // namespace kem
