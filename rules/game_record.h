// The game record: the written course of a game, one Windows-1250 line per entry.
// The set-up writes the head, every turn one line, the end of the game the last lines.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "rules/game_state.h"

namespace kem {

// One applied move and the position its turn began from, for resuming, taking moves
// back and looking at the game afterwards.
struct TPlayedMove {
  TGameState Before;            // the position (clocks included) at the start of its turn
  TMoveRecord Move;             // as carried out: a refused move is the pass it became
  std::size_t LinesBefore = 0;  // record lines at the start of its turn

  // The rack the move was played from.
  const TRack& Rack() const { return Before.Player(Move.Seat).Rack; }
  bool operator==(const TPlayedMove&) const = default;
};

struct TGameRecord {
  std::vector<std::string> Lines;
  std::vector<TPlayedMove> Moves;  // every move carried out, in order
  TGameState TurnStart;            // the position the current turn began from
  std::size_t TurnStartLines = 0;  // record lines then
  std::uint32_t StartSeed = 0;     // the seed the game was dealt from
  // Hints asked for per seat 1..4 (index 0..3): the game's, so a take-back keeps them.
  std::array<int, kSeats> HintsUsed{};
  // The seat that moved first, whose name heads the record; 0: not known.
  std::uint8_t FirstSeat = 0;
};

inline constexpr std::size_t kRecordLineMax = 255;

// Appends `line`, cut to 255 characters; returns the line as stored.
const std::string& AddRecordLine(TGameRecord& record, std::string_view line);

// The head line of a seat in play: ": " and its name.
std::string HeadLine(std::string_view seatName);

// A seat's last line: ": ," and its final score, then "," and the tiles left on its
// rack (lower-case letters, a blank as "B") when it has any.
std::string FinalLine(std::int32_t score, const TRack& rack);

// Writes the record as Windows-1250 text with CR LF line ends. False when the file
// cannot be written completely; the caller tells the user and the game goes on.
bool SaveGameRecord(const TGameRecord& record, const std::filesystem::path& path);

}  // namespace kem
