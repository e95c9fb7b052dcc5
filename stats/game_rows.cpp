/*
 * Turns a finished game into the flat rows the database stores. GameRows copies the header values
 * from the settings, makes seat rows from the final standings and move rows from the record, and
 * last encodes the whole saved game beside them. The seats have to be done before the moves,
 * because their count is what the move history is read with.
 */
#include "stats/game_rows.h"

#include <algorithm>

#include "rules/end_of_game.h"
#include "rules/history_table.h"
#include "rules/move_history.h"
#include "rules/seats.h"

namespace kem {
namespace {

TSeatPlay PlayOf(TSeatKind kind) {
  if (kind == TSeatKind::Computer) return TSeatPlay::Computer;
  return kind == TSeatKind::Remote ? TSeatPlay::Remote : TSeatPlay::Here;
}

std::vector<TSeatRow> SeatRows(const TSavedGame& saved) {
  std::vector<TSeatRow> rows;
  for (const TStanding& standing : FinalStandings(saved.Game, saved.Settings)) {
    // Standings number the seats from 1 and the saved seats are indexed from 0, so seat 3 is
    // element 2.
    const TSavedSeat& seat = saved.Seats[static_cast<std::size_t>(standing.Seat - 1)];
    TSeatRow row;
    row.Seat = standing.Seat;
    row.Name = seat.Name.Get();
    row.Play = PlayOf(seat.Kind);
    row.Level = row.Play == TSeatPlay::Computer ? LevelNumber(saved.Settings.CPULevel) : 0;
    row.Score = standing.Score;
    row.Place = standing.Position;
    rows.push_back(std::move(row));
  }
  // The rows leave here by seat number, whatever order the standings came in.
  std::sort(rows.begin(), rows.end(), [](const TSeatRow& a, const TSeatRow& b) { return a.Seat < b.Seat; });
  return rows;
}

int TilesLaid(const TMoveRecord& move) {
  int laid = 0;
  for (const TMoveSlot& slot : move.Slots) laid += slot.State == kSlotOnBoard ? 1 : 0;
  return laid;
}

// The record's lines give every move's words and points; its moves, when they match
// the lines one to one (not so at a client that joined late), the seat and the tiles.
std::vector<TMoveRow> MoveRows(const TFinishedGame& finished, int seatsInPlay) {
  const TGameRecord& record = finished.Game.Record;
  const std::vector<THistoryRow> lines = MoveHistory(record.Lines, seatsInPlay);
  const bool matched = record.Moves.size() == lines.size();
  const int first = record.FirstSeat != 0 ? record.FirstSeat : FirstMover(record);
  const std::vector<int> order = TurnOrder(finished.Game.Settings, first);
  std::vector<TMoveRow> rows;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    TMoveRow row;
    row.Number = static_cast<int>(i) + 1;
    row.Kind = lines[i].Kind;
    row.Words = lines[i].Words;
    row.Score = lines[i].Points;
    if (matched) {
      row.Seat = record.Moves[i].Move.Seat;
      row.TilesLaid = TilesLaid(record.Moves[i].Move);
      // Moves beyond the end of Notes keep their time and hint unknown rather than zero or false.
      if (i < finished.Notes.size()) {
        row.Seconds = finished.Notes[i].Seconds;
        row.HintUsed = finished.Notes[i].HintUsed;
      }
    } else if (!order.empty()) {
      // Without matching moves the seat is counted round the table: with the order {2, 3, 1} the
      // fifth line has i = 4, and 4 % 3 = 1 gives seat 3. TilesLaid, Seconds and HintUsed stay
      // empty.
      row.Seat = order[i % order.size()];
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

TGameRows GameRows(const TFinishedGame& finished) {
  const TSavedGame& saved = finished.Game;
  TGameRows rows;
  rows.FinishedAt = finished.FinishedAt;
  rows.Dictionary = saved.Settings.Dictionary.Get();
  // The client mark is tested first, so it decides even when NetworkHost is set too.
  rows.Network = finished.NetworkClient ? 2 : saved.NetworkHost ? 1 : 0;
  rows.Seats = SeatRows(saved);
  rows.Moves = MoveRows(finished, static_cast<int>(rows.Seats.size()));
  rows.SavedGame = EncodeGameFile(saved);
  return rows;
}

}  // namespace kem
