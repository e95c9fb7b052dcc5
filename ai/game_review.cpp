/*
 * Replays each played move on a copy of the state it was made from, then sets it against the list
 * of moves for the same rack. Two comparisons run side by side: plain score, and score plus the
 * worth of the tiles kept. The per-turn results are then summed by seat.
 */
#include "ai/game_review.h"

#include <algorithm>

#include "ai/all_moves.h"
#include "ai/computer_turn.h"
#include "ai/master_player.h"
#include "rules/move_evaluation.h"

namespace kem {

namespace {

// The tiles the move leaves on the rack: every tile when it was refused.
TTileCounts KeptTiles(const TRack& rack, const TMoveRecord& move, bool valid) {
  TTileCounts kept{};
  for (int i = 0; i < kRackSize; ++i) {
    // The bound keeps empty slots from indexing past the counts.
    if (rack[i] <= kLetterCount && (!valid || move.Slots[i].State == kSlotInRack)) ++kept[rack[i]];
  }
  return kept;
}

}  // namespace

TTurnReview ReviewTurn(const TGameState& before, const TMoveRecord& move, const TWordGraph& graph) {
  TTurnReview review;
  review.Seat = move.Seat;
  // DescribeMove works on this copy and leaves the record line in its MoveText, so the caller's
  // state stays as it was.
  TGameState game = before;
  game.CurrentSeat = move.Seat;
  const TMoveValue value = DescribeMove(game, move);
  review.Played = value.Valid ? value.Score : 0;
  review.PlayedText = game.MoveText;
  const TComputerPosition position = TakeComputerPosition(game);
  review.PlayedValue = MoveValue(review.Played, KeptTiles(position.Rack, move, value.Valid), position.BagCount);
  const std::vector<TFoundMove> moves = ListMoves(position, graph, false);
  // Only a strictly higher score replaces the played move: at 24 against 24 the played text stands
  // and nothing is missed.
  if (!moves.empty() && moves.front().Score > review.Played) {
    review.Best = moves.front().Score;
    review.BestText = FoundMoveText(position, moves.front());
  } else {
    review.Best = review.Played;
    review.BestText = review.PlayedText;
  }
  review.BestValue = review.PlayedValue;
  // The whole list is scanned because the top scorer need not be worth most: 26 points keeping
  // tiles worth 6 beat 30 keeping tiles worth 1. Starting from PlayedValue keeps MissedValue from
  // going negative.
  for (const TFoundMove& found : moves) review.BestValue = std::max(review.BestValue, MoveValue(position, found));
  return review;
}

std::vector<TTurnReview> ReviewGame(const TGameRecord& record, const TWordGraph& graph) {
  std::vector<TTurnReview> turns;
  turns.reserve(record.Moves.size());
  for (const TPlayedMove& played : record.Moves) turns.push_back(ReviewTurn(played.Before, played.Move, graph));
  return turns;
}

std::vector<TSeatReview> ReviewSeats(const std::vector<TTurnReview>& turns) {
  std::vector<TSeatReview> seats;
  for (int seat = 1; seat <= kSeats; ++seat) {
    TSeatReview total;
    total.Seat = seat;
    for (const TTurnReview& turn : turns) {
      if (turn.Seat != seat) continue;
      ++total.Turns;
      total.Played += turn.Played;
      total.Best += turn.Best;
      total.MissedValue += turn.MissedValue();
    }
    if (total.Turns > 0) seats.push_back(total);
  }
  return seats;
}

}  // namespace kem
