// One play-out of a move for level 7: the racks drawn at random from the unseen tiles,
// the opponent's best reply and our best next move, both by score.
#pragma once

#include <cstdint>
#include <vector>

#include "ai/all_moves.h"
#include "ai/computer_turn.h"
#include "ai/leave_table.h"
#include "dictionary/word_graph.h"

namespace kem {

// A move to try out: its record and points, and what it leaves behind: the board after
// it, and on `After.Rack` the tiles it keeps (kNoTile in the slots it empties).
struct TTriedMove {
  TMoveRecord Move;
  std::int32_t Score = 0;
  TComputerPosition After;
};

TTriedMove TryMove(const TComputerPosition& position, const TMoveRecord& move, std::int32_t score);

// What every play-out of one turn shares.
struct TPlayOutRules {
  const TWordGraph& Graph;
  bool DisabledWords = true;
  const TLeaveTable& Leaves;
  std::uint8_t OpponentSeat = 2;
  int OpponentTiles = kRackSize;  // on the opponent's rack now
};

// The move's worth in one play-out: its points, less the opponent's best reply, plus our
// best next move and the value of the tiles kept after it (less as the bag runs out);
// going out takes the other rack's value twice, as the end of the game does. `draw` is
// the unseen tiles in the order they come: the opponent's rack first, then the bag.
// `moves` is the caller's buffer, so that a play-out allocates nothing once it is grown.
double PlayOut(const TPlayOutRules& rules, const TTriedMove& tried, const std::vector<std::uint8_t>& draw,
               std::vector<TFoundMove>& moves);

}  // namespace kem
