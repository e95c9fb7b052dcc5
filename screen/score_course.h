// The score of each seat move by move, as the score charts draw it: from the moves of
// the game record and the position the game stands at now.
#pragma once

#include <cstdint>
#include <vector>

#include "rules/game_record.h"
#include "rules/game_state.h"

namespace kem {

struct TScorePoint {
  int Move = 0;  // 0 the deal, k after the k-th move of the game, one past the last the end
  std::int32_t Score = 0;
};

struct TScoreLine {
  int Seat = 0;
  std::vector<TScorePoint> Points;
  bool Ended = false;  // the last point is the final score, after what the end took or gave
};

// One line per seat that moved, in seat order: the score at the deal, after each of its
// moves, and, when `now` is over, the final score one step after the game's last move.
std::vector<TScoreLine> ScoreCourse(const TGameRecord& record, const TGameState& now);

}  // namespace kem
