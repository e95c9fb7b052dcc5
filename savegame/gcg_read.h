// Reading a GCG file (see gcg_format.h) into its seats, pragmas and turns, without
// judging the moves: ours, and the reasonable files of other programs (unknown
// pragmas, notes, CR LF, a missing total or rack, "(A)" for a tile on the board).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/move_text.h"
#include "settings/settings_record.h"

namespace kem {

// One tile of a laid word: a new tile, or one that lay on the board (Letter 0 when
// the file wrote only ".").
struct TGcgWordTile {
  std::uint8_t Letter = 0;
  bool Blank = false;
  bool OnBoard = false;
};

enum class TGcgTurnKind {
  Laying,
  Exchange,   // Tiles, or only Count tiles when the file does not say which
  Pass,
  RackLeft,   // "RACK (RACK) -N": the seat's own rack at the end
  RacksOut,   // "(RACK) +N": the racks the seat that went out gained
  Adjustment  // "(time)", "(challenge)" and the like: not in our rules
};

struct TGcgTurn {
  int Line = 0;
  int Seat = 0;
  TGcgTurnKind Kind = TGcgTurnKind::Pass;
  std::optional<std::vector<std::uint8_t>> Rack;  // tile codes, kBlank for "?"
  TSquare Square;
  std::vector<TGcgWordTile> Word;
  std::vector<std::uint8_t> Tiles;  // exchanged, or the racks in parentheses
  int Count = 0;                    // tiles exchanged
  bool Withdrawn = false;           // the next line ("--") took the move off
  std::int32_t Score = 0;
};

struct TGcgFile {
  std::array<std::string, kSeats> Names{};  // Windows-1250; empty: seat not in play
  std::array<std::string, kSeats> Nicks{};
  std::array<bool, kSeats> Computer{};
  std::array<std::optional<std::vector<std::uint8_t>>, kSeats> RacksNow{};  // "#rackN"
  std::array<int, kSeats> RackLines{};
  std::optional<std::uint32_t> Seed;
  std::optional<std::string> Dictionary;  // Windows-1250
  std::optional<std::uint8_t> TimeForMove;  // the settings' choices
  std::optional<std::uint8_t> TimeForGame;
  std::optional<std::uint8_t> Level;  // CPULevel
  std::vector<TGcgTurn> Turns;
  int Lines = 0;
};

// A file, or the first line that cannot be read and why (Windows-1250).
struct TGcgRead {
  std::optional<TGcgFile> File;
  int Line = 0;
  std::string Error;
};
TGcgRead ReadGcg(std::string_view text);

// Tiles as a rack or an exchange writes them ("ABC?"); false for anything else.
bool ReadGcgTiles(std::string_view cp1250, std::vector<std::uint8_t>& tiles);

}  // namespace kem
