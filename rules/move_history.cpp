/*
 * Keeps a copy of the position a turn began from and stores it with the move played from it.
 */
#include "rules/move_history.h"

namespace kem {

void BeginMoveHistory(TGameRecord& record, const TGameState& game, std::uint32_t seed) {
  record.Moves.clear();
  record.StartSeed = seed;
  NoteTurnStart(record, game);
}

void NoteTurnStart(TGameRecord& record, const TGameState& game) {
  record.TurnStart = game;
  record.TurnStartLines = record.Lines.size();
}

int FirstMover(const TGameRecord& record) {
  return record.Moves.empty() ? record.TurnStart.CurrentSeat : record.Moves.front().Move.Seat;
}

void NoteMovePlayed(TGameRecord& record, const TMoveRecord& move) {
  // Takes the position noted last, so NoteTurnStart must run before the turn's move changes the
  // game.
  record.Moves.push_back({record.TurnStart, move, record.TurnStartLines});
}

}  // namespace kem
