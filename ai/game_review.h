// The review of a finished or saved game: for every move, the best move its rack had
// and the points missed; per player, the share of the best possible total.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dictionary/word_graph.h"
#include "rules/game_record.h"
#include "rules/game_state.h"

namespace kem {

struct TTurnReview {
  int Seat = 0;
  std::int32_t Played = 0;  // what the move scored (0 for a pass or an exchange)
  std::int32_t Best = 0;    // the best laying move of the rack, never below Played
  std::string PlayedText;   // the move's record line (Windows-1250)
  std::string BestText;     // the best move's record line; the played one when it was the best
  // As level 6 judges a move (MoveValue): the score plus what the tiles it keeps are worth.
  double PlayedValue = 0;
  double BestValue = 0;  // the highest of the rack's moves, never below PlayedValue
  std::int32_t Missed() const { return Best - Played; }
  double MissedValue() const { return BestValue - PlayedValue; }
};

// `move` as played from `before` (where it was its seat's turn), against every move of
// that rack in the words of `graph`, by score and by value. The move is taken as
// judged: a refused move is the pass it became, keeping the whole rack.
TTurnReview ReviewTurn(const TGameState& before, const TMoveRecord& move, const TWordGraph& graph);

// Every move of the record, in the order played.
std::vector<TTurnReview> ReviewGame(const TGameRecord& record, const TWordGraph& graph);

struct TSeatReview {
  int Seat = 0;
  int Turns = 0;
  std::int64_t Played = 0;
  std::int64_t Best = 0;
  double MissedValue = 0;
  // Played as a share of Best, in whole per cent (100 when Best is 0).
  int Percent() const { return Best == 0 ? 100 : static_cast<int>(Played * 100 / Best); }
};

// One entry per seat that moved, in seat order.
std::vector<TSeatReview> ReviewSeats(const std::vector<TTurnReview>& turns);

}  // namespace kem
