/*
 * Prepares the per-slot facts of one line and bounds the score still reachable on it. The search
 * calls LineFields once per line and ScoreCeiling at its branches, to drop those that cannot beat
 * the best move.
 */
#include "ai/line_score.h"

#include "rules/word_scan.h"

namespace kem {

namespace {

// Fields that triple the value of some letters (each of one value only).
bool TriplesLetters(std::uint8_t kind) {
  return kind == kFieldCentre || kind == kFieldTriple1 || kind == kFieldTriple2 || kind == kFieldTriple3 ||
         kind == kFieldTriple5;
}

}  // namespace

int LineFields(const TBoard& fieldKinds, const TCrossChecks& cross, const TBoardLine& line,
               std::array<TSlotField, kRackSize>& fields, std::array<bool, kRackSize>& touches) {
  bool touched = line.Offset[0] > 0;
  int firstTouch = 0;
  for (int s = 0; s < line.Slots; ++s) {
    const int cell = FieldIndex(line.X[s], line.Y[s]);
    const std::uint8_t kind = fieldKinds[cell];
    // The factor 3 is set for the field whatever letter lands there, so the ceiling may be too
    // high but not too low.
    fields[s] = TSlotField{kind, WordMultiplier(kind), TriplesLetters(kind) ? 3 : 1,
                           &cross[line.AlongRow ? 0 : 1][cell]};
    touched = touched || fields[s].Check->HasWord || line.AfterLength[s] > 0 || kind == kFieldCentre;
    touches[s] = touched;
    // Once touched is true it stays true, so this ends as the first touching slot, or line.Slots
    // when there is none.
    if (!touched) firstTouch = s + 1;
  }
  return firstTouch;
}

std::int32_t ScoreCeiling(const TBoardLine& line, const std::array<TSlotField, kRackSize>& fields, int s, int reach,
                          const TLineSums& sums, const TFreeValues& free) {
  int last = s - 1;
  // The last slot a move could still fill, limited by the line's slots, the free tiles and the
  // letters the graph can still append, old letters after a slot included.
  while (last + 1 < line.Slots && last + 1 - s < free.Count &&
         line.Offset[last + 1] + line.AfterLength[last + 1] - line.Offset[s] < reach) {
    ++last;
  }
  if (last < s) return 0;
  std::int32_t multiplier = sums.Multiplier;
  std::int32_t main = sums.Main;
  std::int32_t cross = sums.Cross;
  for (int t = s; t <= last; ++t) {
    multiplier *= fields[t].WordMultiplier;
    // Old letters and multipliers up to the furthest slot are all counted, so the bound also
    // covers moves that stop earlier.
    main += line.AfterPoints[t];
    if (fields[t].Check->HasWord) cross += fields[t].Check->OldPoints * fields[t].WordMultiplier;
  }
  // What one point of a tile's value can bring on each field, best first.
  std::array<std::int32_t, kRackSize> pay{};
  for (int t = s; t <= last; ++t) {
    const TSlotField& field = fields[t];
    const std::int32_t across = field.Check->HasWord ? field.WordMultiplier : 0;
    // A tile counts in both words: a tripling field with word multiplier 1, a cross word and a
    // main multiplier of 2 pays 3 * (2 + 1) = 9 per point.
    const std::int32_t value = field.LetterMultiplier * (multiplier + across);
    int at = t - s;
    for (; at > 0 && pay[at - 1] < value; --at) pay[at] = pay[at - 1];
    pay[at] = value;
  }
  std::int32_t ceiling = main * multiplier + cross + (last + 1 == kRackSize ? kAllTilesBonus : 0);
  // Both lists must run from high to low, as that pairing gives the largest sum: values 5 and 1 on
  // pays 6 and 2 make 32, the other way round 16.
  for (int at = 0; at <= last - s; ++at) ceiling += free.Values[at] * pay[at];
  return ceiling;
}

}  // namespace kem
