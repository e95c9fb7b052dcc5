// The judgement of a laying move: reading the board fields, scanning words along a
// row or a column, scoring them, and the rules of a well-formed move. Shared by the
// move check of the turn cycle and the computer player's candidate check, which
// differ only in their word test. Fixed buffers only: nothing here allocates.
#pragma once

#include <array>
#include <cstdint>

#include "rules/game_state.h"

namespace kem {

// One tile laid in the move being judged, in the order of the record's slots.
struct TPlacedTile {
  std::uint8_t X = 0;
  std::uint8_t Y = 0;
  std::uint8_t Letter = 0;  // 1..32; a blank's chosen letter, or kUnsetBlank
  bool Blank = false;       // the tile is a blank: it scores nothing
  bool Reached = false;     // set when the main word's scan passes over it
};

struct TPlacement {
  std::array<TPlacedTile, kRackSize> Tiles{};
  int Count = 0;
};

enum class Axis : std::uint8_t { X, Y };  // X: along a row; Y: along a column

// A word read from the board: letters from its first field on, zero-terminated.
struct TScannedWord {
  std::array<std::uint8_t, kBoardSize + 1> Letters{};
  std::array<bool, kBoardSize> Blank{};  // the letter does not score (a blank)
  int Length = 0;
  int Points = 0;  // letter points times the word multiplier
  int X = 0;       // field of the first letter
  int Y = 0;
};

// The board as a reading sees it.
struct TBoardView {
  const TBoard& Letters;
  const TBoard& FieldKinds;
};

// The state of one reading: which placed tiles the scans reached, and whether the
// move touches an old tile or covers the centre.
struct TReading {
  TBoardView Board;
  TPlacement& Placement;
  bool Touches = false;
  bool CoversCentre = false;
};

// The word through (x, y) along a row (X) or a column (Y); both are one scan.
void ScanWordAlongX(TReading& reading, int x, int y, TScannedWord& word);
void ScanWordAlongY(TReading& reading, int x, int y, TScannedWord& word);
void ScanWord(TReading& reading, Axis axis, int x, int y, TScannedWord& word);

// The points of a scoring letter on a field of live kind `kind` (a colour match triples it).
int LetterPoints(std::uint8_t letter, std::uint8_t kind);
// 2 or 3 on a double or triple word field, else 1.
int WordMultiplier(std::uint8_t kind);

// Decides whether a formed word counts. The move check looks words up (and writes
// its texts); the computer uses its own dictionary test; the preview accepts all.
class TWordTest {
 public:
  virtual ~TWordTest() = default;
  // Called once a reading is well formed, before its first word is tested.
  virtual void BeginReading(Axis /*mainAxis*/) {}
  // Whether the word counts; `mainAxis` is the reading's main direction.
  virtual bool Accept(const TScannedWord& word, Axis mainAxis) = 0;
  // True: the first word refused ends the reading; false: every word is still
  // scanned and tested (so that all missing words get reported).
  virtual bool StopAtFirstRefusal() const = 0;
};

struct TLayingJudgement {
  bool Valid = false;
  std::int32_t Score = 0;  // 0 when not valid
};

inline constexpr std::int32_t kAllTilesBonus = 50;

// Judges the placed tiles as a laying move: the reading along X first, along Y when
// that one fails; 50 points more for 7 tiles. Tiles must lie inside the board.
TLayingJudgement JudgeLayingMove(TBoardView board, TPlacement& placement, TWordTest& test);

// The placed-tile list of `record`'s laid slots with the tiles of `rack`. False when
// a laid slot names an empty rack slot or a field outside the board.
bool BuildPlacement(const TMoveRecord& record, const TRack& rack, TPlacement& placement);

}  // namespace kem
