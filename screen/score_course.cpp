/*
 * Walks the recorded moves once, giving the mover's line the score before the move plus what the
 * move is worth, then closes the lines with the final scores if the game is over.
 */
#include "screen/score_course.h"

#include <algorithm>

#include "rules/move_evaluation.h"

namespace kem {

std::vector<TScoreLine> ScoreCourse(const TGameRecord& record, const TGameState& now) {
  std::vector<TScoreLine> lines;
  // Inserts a missing line before the first higher seat, which keeps the lines sorted. The
  // reference holds only until the next insertion.
  auto lineOf = [&lines](int seat) -> TScoreLine& {
    auto at = std::find_if(lines.begin(), lines.end(), [seat](const TScoreLine& line) { return line.Seat >= seat; });
    if (at == lines.end() || at->Seat != seat) at = lines.insert(at, TScoreLine{seat, {}, false});
    return *at;
  };
  int number = 0;
  for (const TPlayedMove& played : record.Moves) {
    // Counted before the seat check, so a skipped move still uses up its number.
    ++number;
    const int seat = played.Move.Seat;
    if (seat < 1 || seat > kSeats) continue;
    const std::int32_t before = played.Before.Player(seat).Score;
    TScoreLine& line = lineOf(seat);
    if (line.Points.empty()) line.Points.push_back({0, before});
    // The move as it was carried out: a refused move is the pass it became.
    line.Points.push_back({number, before + PreviewMove(played.Before, played.Move).Score});
  }
  if (now.GameOver) {
    for (TScoreLine& line : lines) {
      line.Points.push_back({number + 1, now.Player(line.Seat).Score});
      line.Ended = true;
    }
  }
  return lines;
}

}  // namespace kem
