#include "ai/game_review.h"

#include "ai/all_moves.h"
#include "ai/computer_turn.h"
#include "rules/move_evaluation.h"

namespace kem {

TTurnReview ReviewTurn(const TGameState& before, const TMoveRecord& move, const TWordGraph& graph) {
  TTurnReview review;
  review.Seat = move.Seat;
  TGameState game = before;
  game.CurrentSeat = move.Seat;
  const TMoveValue value = DescribeMove(game, move);
  review.Played = value.Valid ? value.Score : 0;
  review.PlayedText = game.MoveText;
  const TComputerPosition position = TakeComputerPosition(game);
  const std::vector<TFoundMove> best = ListMoves(position, graph, false, 1);
  if (!best.empty() && best.front().Score > review.Played) {
    review.Best = best.front().Score;
    review.BestText = FoundMoveText(position, best.front());
  } else {
    review.Best = review.Played;
    review.BestText = review.PlayedText;
  }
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
    }
    if (total.Turns > 0) seats.push_back(total);
  }
  return seats;
}

}  // namespace kem
