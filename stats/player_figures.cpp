/*
 * Adds up seat rows into figures, all in memory and without touching the database. SumPlayers and
 * SumOpponents each keep a map from player key to a running TFiguresSum, feed it one seat at a
 * time with the result already judged, and divide only at the end in Done. They differ in that
 * judgement: the first looks at the place in the whole game, the second at two seats alone.
 * PlayerResults sums nothing and only picks out one player's rows.
 */
#include "stats/player_figures.h"

#include <algorithm>
#include <map>

namespace kem {
namespace {

enum class TResult { Win, Draw, Loss };

// In the whole game: a first place alone wins, a shared one draws.
TResult GameResult(const TSeatFigures& seat) {
  if (seat.Place != 1) return TResult::Loss;
  return seat.FirstPlaces > 1 ? TResult::Draw : TResult::Win;
}

// Between two seats of one game.
TResult ResultAgainst(const TSeatFigures& seat, const TSeatFigures& other) {
  if (seat.Place == other.Place) return TResult::Draw;
  // The lower place is the better one: second against third is a win here, though GameResult
  // counts the same seat as a loss.
  return seat.Place < other.Place ? TResult::Win : TResult::Loss;
}

// The sums of one player's seats, turned into figures at the end.
struct TFiguresSum {
  TPlayerFigures Figures;
  std::int64_t Score = 0;
  std::int64_t Points = 0;
  std::int64_t Seconds = 0;
  int TimedMoves = 0;

  void Add(const TSeatFigures& seat, TResult result) {
    TPlayerFigures& f = Figures;
    ++f.Games;
    f.Wins += result == TResult::Win ? 1 : 0;
    f.Draws += result == TResult::Draw ? 1 : 0;
    f.Losses += result == TResult::Loss ? 1 : 0;
    Score += seat.Score;
    f.Moves += seat.Moves;
    Points += seat.Points;
    f.SevenTileMoves += seat.SevenTileMoves;
    f.HintMoves += seat.HintMoves;
    Seconds += seat.Seconds;
    TimedMoves += seat.TimedMoves;
    // BestMoveGame 0 means no move has been taken yet, so the first seat with moves is accepted
    // even if its best is 0 points. After that only a higher score replaces it, and among equals
    // the earliest row stays.
    if (seat.Moves > 0 && (f.BestMoveGame == 0 || seat.BestMove > f.BestMove)) {
      f.BestMove = seat.BestMove;
      f.BestMoveWords = seat.BestMoveWords;
      f.BestMoveGame = seat.GameId;
    }
  }

  TPlayerFigures Done(const TPlayerKey& player) const {
    TPlayerFigures f = Figures;
    f.Player = player;
    if (f.Games > 0) f.AverageScore = static_cast<double>(Score) / f.Games;
    // The sums stay whole numbers until here, so nothing is rounded on the way: scores 300 and 251
    // give 551 / 2 = 275.5. Each divisor is tested first; without timed moves AverageSeconds stays
    // empty, not 0.
    if (f.Moves > 0) f.AveragePerMove = static_cast<double>(Points) / f.Moves;
    if (TimedMoves > 0) f.AverageSeconds = static_cast<double>(Seconds) / TimedMoves;
    return f;
  }
};

}  // namespace

std::vector<TPlayerFigures> SumPlayers(const std::vector<TSeatFigures>& seats) {
  std::map<TPlayerKey, TFiguresSum> sums;
  for (const TSeatFigures& seat : seats) sums[seat.Player].Add(seat, GameResult(seat));
  std::vector<TPlayerFigures> players;
  for (const auto& [key, sum] : sums) players.push_back(sum.Done(key));
  // The map gave them in key order, which stays among equal counts.
  std::stable_sort(players.begin(), players.end(),
                   [](const TPlayerFigures& a, const TPlayerFigures& b) { return a.Games > b.Games; });
  return players;
}

std::vector<TOpponentFigures> SumOpponents(const std::vector<TSeatFigures>& seats, const TPlayerKey& player) {
  std::map<TPlayerKey, TFiguresSum> sums;
  for (auto game = seats.begin(); game != seats.end();) {
    // Finds the end of the run of rows with the same GameId. Rows of one game must therefore stand
    // together, or seats in separate runs would never be paired.
    const auto end = std::find_if(game, seats.end(), [&](const TSeatFigures& s) { return s.GameId != game->GameId; });
    for (auto mine = game; mine != end; ++mine) {
      if (mine->Player != player) continue;
      for (auto other = game; other != end; ++other) {
        // Compares positions, not keys, so another seat with the same key, such as a second
        // computer of that level, still counts as an opponent. The sums are filed under the
        // opponent but take the figures of `mine`.
        if (other != mine) sums[other->Player].Add(*mine, ResultAgainst(*mine, *other));
      }
    }
    game = end;
  }
  std::vector<TOpponentFigures> opponents;
  for (const auto& [key, sum] : sums) opponents.push_back({key, sum.Done(player)});
  std::stable_sort(opponents.begin(), opponents.end(), [](const TOpponentFigures& a, const TOpponentFigures& b) {
    return a.Figures.Games > b.Figures.Games;
  });
  return opponents;
}

std::vector<TResultPoint> PlayerResults(const std::vector<TSeatFigures>& seats, const TPlayerKey& player) {
  std::vector<TResultPoint> points;
  for (const TSeatFigures& seat : seats) {
    if (seat.Player != player) continue;
    // Filled by position, so the values must follow the field order of TResultPoint.
    points.push_back({seat.GameId, seat.FinishedAt, seat.Score, seat.BestOther, seat.Place, seat.Seats});
  }
  return points;
}

}  // namespace kem
