// One computer turn without its thread: the position it reads, the limits of its
// level, the move it plays when it finds nothing, and the whole choice.
#pragma once

#include <cstdint>

#include "dictionary/word_graph.h"
#include "dictionary/word_store.h"
#include "rules/game_state.h"

namespace kem {

// What the computer reads of the game, copied when its turn starts so that the
// search never reads the live state (a disowned search may outlive its game).
struct TComputerPosition {
  TBoard Letters{};
  TBoard FieldKinds{};
  TRack Rack{};
  std::uint8_t Seat = 1;
  std::int32_t BagCount = 0;
  std::uint8_t ExchangesLeft = 0;
  std::int32_t SecondsLeft = 0;  // of the tighter running clock; 0 when no clock runs
  // Passes in a row of this seat and the most of another seat's: with two seats the end
  // game's double pass may be one pass away.
  std::uint8_t OwnPasses = 0;
  std::uint8_t OtherPasses = 0;
};

TComputerPosition TakeComputerPosition(const TGameState& game);

// How far a level may go: the most tiles of one move and the highest score it may choose.
inline constexpr std::uint8_t kMasterLevel = 5;      // "6 - Mistrz"
inline constexpr std::uint8_t kArchmasterLevel = 6;  // "7 - Arcymistrz"

struct TLevelLimits {
  int MaxTiles = 7;
  std::int32_t ScoreCap = 0x7FFFFFFF;
};

// `CPULevel` 0..4 (menu items "1 - Najniższy" .. "5 - Najwyższy"); larger values are level 5,
// except kMasterLevel and kArchmasterLevel, which ChooseComputerMove hands to the master
// player and to the simulation.
TLevelLimits LevelLimits(std::uint8_t cpuLevel);

// Played when the search finds nothing: every lettered tile marked for exchange
// when the bag holds 7 or more tiles, otherwise a pass; blanks always stay.
TMoveRecord FallbackMove(const TComputerPosition& position);

// The search's only contact with whoever runs it, asked once per empty field.
// It may block there (a pause) and answers whether the search is to end now.
class TScanControl {
 public:
  virtual ~TScanControl() = default;
  virtual bool StopRequested() = 0;
};

// Never stops: the search runs over the whole board.
class TRunToEnd final : public TScanControl {
 public:
  bool StopRequested() override { return false; }
};

// The computer's move: the fallback, replaced by the best laying move within the
// level's limits that the search finds before it ends or is stopped. The search walks
// `graph`, the word graph of `words`; without one it searches the word array itself.
// Levels 6 and 7 think for at most `budgetSeconds` (0: their own budget; level 6's
// own is also the most it takes).
TMoveRecord ChooseComputerMove(const TComputerPosition& position, const TWordStore& words,
                               const TWordGraph* graph, std::uint8_t cpuLevel, bool disabledWords,
                               TScanControl& control, double budgetSeconds = 0);

// The same with a graph built for this one call: for small word lists.
TMoveRecord ChooseComputerMove(const TComputerPosition& position, const TWordStore& words,
                               std::uint8_t cpuLevel, bool disabledWords, TScanControl& control);

}  // namespace kem
