/*
 * Takes a snapshot of the game for the computer's turn and picks its move by level. With a word
 * graph, the two top levels go to players of their own. Otherwise a fallback move is prepared
 * first and a board scan, over the graph or the plain word list, may overwrite it within the
 * level's limits.
 */
#include "ai/computer_turn.h"

#include <algorithm>
#include <array>

#include "ai/fast_generator.h"
#include "ai/master_player.h"
#include "ai/reference_generator.h"
#include "ai/simulation_player.h"
#include "rules/move_evaluation.h"

namespace kem {

TComputerPosition TakeComputerPosition(const TGameState& game) {
  TComputerPosition position;
  position.Letters = game.Letters;
  position.FieldKinds = game.FieldKinds;
  position.Rack = game.Player(game.CurrentSeat).Rack;
  position.Seat = game.CurrentSeat;
  position.BagCount = game.BagCount;
  const TPlayerState& player = game.Player(game.CurrentSeat);
  position.ExchangesLeft = player.ExchangesLeft;
  position.OwnPasses = player.ConsecutivePasses;
  // Seats count from 1, and the largest run of passes among the others is kept: runs of 0 and 2
  // give 2.
  for (int seat = 1; seat <= kSeats; ++seat) {
    if (seat != game.CurrentSeat) {
      position.OtherPasses = std::max(position.OtherPasses, game.Player(seat).ConsecutivePasses);
    }
  }
  // SecondsLeft uses 0 for "no clock", so a running clock that has reached 0 or less is stored as
  // 1.
  if (game.MoveLimit > 0) position.SecondsLeft = std::max(player.MoveClock, 1);
  if (game.GameLimit > 0) {
    const std::int32_t left = std::max(player.GameClock, 1);
    // The smaller clock wins: 40 seconds for the move and 25 for the game give 25. A 0 here means
    // no move limit, so the game clock is taken as it is rather than losing to 0 in the minimum.
    position.SecondsLeft = position.SecondsLeft == 0 ? left : std::min(position.SecondsLeft, left);
  }
  return position;
}

TLevelLimits LevelLimits(std::uint8_t cpuLevel) {
  static constexpr std::array<TLevelLimits, 5> kLevels = {{
      {4, 8},
      {5, 12},
      {6, 32},
      {7, 64},
      {7, 0x7FFFFFFF},
  }};
  // Larger values use the last row. The two top levels land there too when they have no graph.
  return kLevels[cpuLevel < kLevels.size() ? cpuLevel : kLevels.size() - 1];
}

TMoveRecord FallbackMove(const TComputerPosition& position) {
  TMoveRecord move;
  move.Seat = position.Seat;
  for (int i = 0; i < kRackSize; ++i) {
    const std::uint8_t tile = position.Rack[i];
    TMoveSlot& slot = move.Slots[i];
    if (tile == kNoTile) {
      slot.State = kSlotEmpty;
      continue;
    }
    slot.State = tile != kBlank && position.BagCount >= kExchangeMinBag ? kSlotExchange : kSlotInRack;
    // X holds the tile's own rack index, both for a tile that stays and for one marked for
    // exchange.
    slot.X = static_cast<std::uint8_t>(i);
  }
  return move;
}

TMoveRecord ChooseComputerMove(const TComputerPosition& position, const TWordStore& words,
                               const TWordGraph* graph, std::uint8_t cpuLevel, bool disabledWords,
                               TScanControl& control, double budgetSeconds) {
  if (cpuLevel == kMasterLevel && graph != nullptr) {
    const double budget = budgetSeconds > 0 ? std::min(budgetSeconds, kMasterBudgetSeconds) : kMasterBudgetSeconds;
    return ChooseMasterMove(position, *graph, disabledWords, control, LearnedLeaves(), budget);
  }
  if (cpuLevel == kArchmasterLevel && graph != nullptr) {
    // Unlike the branch above, a caller's positive budget is used as given, even when it exceeds
    // the default.
    const TSimulationLimits limits{budgetSeconds > 0 ? budgetSeconds : kSimulationBudgetSeconds};
    return ChooseSimulationMove(position, *graph, disabledWords, control, limits);
  }
  // The scan receives this record by reference, so it must already be a playable move in case
  // nothing better is found.
  TMoveRecord computerMove = FallbackMove(position);
  if (graph != nullptr) {
    FastBoardScan(position, *graph, disabledWords, LevelLimits(cpuLevel), control, computerMove);
  } else {
    ReferenceBoardScan(position, words, disabledWords, LevelLimits(cpuLevel), control, computerMove);
  }
  return computerMove;
}

TMoveRecord ChooseComputerMove(const TComputerPosition& position, const TWordStore& words,
                               std::uint8_t cpuLevel, bool disabledWords, TScanControl& control) {
  // The graph lives in this frame until the choice returns. An empty result becomes a null
  // pointer, which sends the search to the word list.
  const std::optional<TWordGraph> graph = BuildWordGraph(words);
  return ChooseComputerMove(position, words, graph ? &*graph : nullptr, cpuLevel, disabledWords, control);
}

}  // namespace kem
