// The players' figures summed from one row per seat of every game: per player, per
// opponent of one player, and one player's results game by game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stats/game_database.h"

namespace kem {

// One seat of one game with the sums of its moves, as the database query gives it.
struct TSeatFigures {
  std::int64_t GameId = 0;
  std::int64_t FinishedAt = 0;
  int Seat = 0;
  TPlayerKey Player;
  std::int32_t Score = 0;
  int Place = 0;
  int FirstPlaces = 0;  // seats of the game in first place
  int Seats = 0;        // seats of the game in play
  std::int32_t BestOther = 0;  // the best score of the other seats
  int Moves = 0;
  std::int64_t Points = 0;  // of all its moves
  int SevenTileMoves = 0;
  int HintMoves = 0;
  std::int64_t Seconds = 0;  // of the moves whose time is known
  int TimedMoves = 0;
  std::int32_t BestMove = 0;
  std::string BestMoveWords;
};

// Every player's figures, by games played, most first (then by key).
std::vector<TPlayerFigures> SumPlayers(const std::vector<TSeatFigures>& seats);

// `player`'s figures against each opponent, the result counted between the two seats;
// `seats` sorted by game.
std::vector<TOpponentFigures> SumOpponents(const std::vector<TSeatFigures>& seats, const TPlayerKey& player);

// `player`'s games in the order of `seats`.
std::vector<TResultPoint> PlayerResults(const std::vector<TSeatFigures>& seats, const TPlayerKey& player);

}  // namespace kem
