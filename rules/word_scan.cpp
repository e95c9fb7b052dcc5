/*
 * Judges a laying move by reading the words it forms on the board and the placement together.
 * BuildPlacement turns a move record into placed tiles, and JudgeLayingMove tries them as a word
 * along X, then along Y. Each try scans the main word and then the crossing word at every placed
 * tile. ReadField notes on the way, in the shared TReading, which tiles were reached and whether
 * the move touches the board or the centre, so the order of scans and checks matters.
 */
#include "rules/word_scan.h"

namespace kem {

namespace {

// Index of the first placed tile at (x, y), or -1.
int PlacedAt(const TPlacement& placement, int x, int y) {
  for (int i = 0; i < placement.Count; ++i) {
    if (placement.Tiles[i].X == x && placement.Tiles[i].Y == y) return i;
  }
  return -1;
}

bool BlankLaidAt(const TPlacement& placement, int x, int y) {
  for (int i = 0; i < placement.Count; ++i) {
    const TPlacedTile& tile = placement.Tiles[i];
    if (tile.X == x && tile.Y == y && tile.Blank) return true;
  }
  return false;
}

bool FieldOccupied(const TReading& reading, int x, int y) {
  return reading.Board.Letters[FieldIndex(x, y)] != 0 || PlacedAt(reading.Placement, x, y) >= 0;
}

// The letter on (x, y), 0 when empty; notes contact, centre and reached tiles.
std::uint8_t ReadField(TReading& reading, int x, int y) {
  const int cell = FieldIndex(x, y);
  const bool centre = reading.Board.FieldKinds[cell] == kFieldCentre;
  if (reading.Board.Letters[cell] != 0) {
    // Any tile already on the board that a scan meets, in the main or a crossing word, counts as
    // contact.
    reading.Touches = true;
    if (centre) reading.CoversCentre = true;  // a covered field is no longer kind 3
    return reading.Board.Letters[cell];
  }
  const int placed = PlacedAt(reading.Placement, x, y);
  if (placed < 0) return 0;
  reading.Placement.Tiles[placed].Reached = true;
  if (centre) reading.CoversCentre = true;
  return reading.Placement.Tiles[placed].Letter;
}

}  // namespace

// Letter premiums are colour matches: a field triples only letters of its value.
int LetterPoints(std::uint8_t letter, std::uint8_t kind) {
  const int value = LetterValue(letter);
  // A letter worth 5 scores 15 on the centre or a kFieldTriple5 field, but stays at 5 on a
  // kFieldTriple1 field.
  const bool triple = (kind == kFieldTriple1 && value == 1) || (kind == kFieldTriple2 && value == 2) ||
                      (kind == kFieldTriple3 && value == 3) ||
                      ((kind == kFieldTriple5 || kind == kFieldCentre) && value == 5);
  return triple ? 3 * value : value;
}

int WordMultiplier(std::uint8_t kind) {
  if (kind == kFieldDoubleWord) return 2;
  if (kind == kFieldTripleWord) return 3;
  return 1;
}

namespace {

bool AllReached(const TPlacement& placement) {
  for (int i = 0; i < placement.Count; ++i) {
    if (!placement.Tiles[i].Reached) return false;
  }
  return true;
}

TLayingJudgement JudgeReading(TBoardView board, TPlacement& placement, TWordTest& test, Axis main) {
  // The reading along X may have set these flags, and the one along Y must start without them.
  for (int i = 0; i < placement.Count; ++i) placement.Tiles[i].Reached = false;
  TReading reading{board, placement};
  TScannedWord word;
  // Any placed tile would do as the start, since a valid main word must hold them all.
  ScanWord(reading, main, placement.Tiles[0].X, placement.Tiles[0].Y, word);
  // Lets an opening move pass, which has no tile on the board to touch.
  if (reading.CoversCentre) reading.Touches = true;
  // Must come before the crossing scans, which set Reached too and would hide a tile lying off the
  // main word or beyond a gap.
  if (!AllReached(placement) || word.Length < 2) return {};

  test.BeginReading(main);
  bool valid = test.Accept(word, main);
  // A test that does not stop here is still given the crossing words, though the reading can no
  // longer succeed.
  if (!valid && test.StopAtFirstRefusal()) return {};
  std::int32_t score = word.Points;
  const Axis cross = main == Axis::X ? Axis::Y : Axis::X;
  for (int i = 0; i < placement.Count; ++i) {
    ScanWord(reading, cross, placement.Tiles[i].X, placement.Tiles[i].Y, word);
    if (word.Length < 2) continue;  // the tile alone is no word
    score += word.Points;
    // The axis passed is that of the reading, not of the crossing word.
    if (!test.Accept(word, main)) {
      valid = false;
      if (test.StopAtFirstRefusal()) return {};
    }
  }
  // Contact is judged last because a crossing word may be the only one that meets a tile on the
  // board.
  if (!valid || !reading.Touches) return {};
  return {true, score};
}

}  // namespace

// Steps back to the start of the unbroken run of tiles through (x, y), then reads forward to the
// first empty field or the edge. An empty field gives length 0.
void ScanWord(TReading& reading, Axis axis, int x, int y, TScannedWord& word) {
  const int dx = axis == Axis::X ? 1 : 0;
  const int dy = 1 - dx;
  // A reference to the parameter that moves, so both loops see each step.
  const int& along = axis == Axis::X ? x : y;
  // Testing `along` first keeps the lookup from leaving the board.
  while (along > 0 && FieldOccupied(reading, x - dx, y - dy)) {
    x -= dx;
    y -= dy;
  }
  word.X = x;
  word.Y = y;
  word.Length = 0;
  int points = 0;
  int multiplier = 1;
  for (; along < kBoardSize; x += dx, y += dy) {
    const std::uint8_t letter = ReadField(reading, x, y);
    if (letter == 0) break;
    const std::uint8_t kind = reading.Board.FieldKinds[FieldIndex(x, y)];
    // Blanks score nothing, whether lying on the board or laid now.
    const bool scores = kind != kFieldBlankTile && !BlankLaidAt(reading.Placement, x, y);
    word.Letters[word.Length] = letter;
    word.Blank[word.Length] = !scores;
    ++word.Length;
    if (scores) points += LetterPoints(letter, kind);
    // Applies to blanks too, and factors multiply: letters worth 5 in all with a blank on a
    // double-word field give 10, and two such fields would give 20.
    multiplier *= WordMultiplier(kind);
  }
  // The closing 0 needs one place beyond the longest word of kBoardSize letters.
  word.Letters[word.Length] = 0;
  word.Points = points * multiplier;
}

void ScanWordAlongX(TReading& reading, int x, int y, TScannedWord& word) {
  ScanWord(reading, Axis::X, x, y, word);
}

void ScanWordAlongY(TReading& reading, int x, int y, TScannedWord& word) {
  ScanWord(reading, Axis::Y, x, y, word);
}

TLayingJudgement JudgeLayingMove(TBoardView board, TPlacement& placement, TWordTest& test) {
  // JudgeReading starts from Tiles[0], so an empty placement has to be turned away here.
  if (placement.Count == 0) return {};
  TLayingJudgement judgement = JudgeReading(board, placement, test, Axis::X);
  if (!judgement.Valid) judgement = JudgeReading(board, placement, test, Axis::Y);
  // Added once to the finished score, so no word multiplier raises it.
  if (judgement.Valid && placement.Count == kRackSize) judgement.Score += kAllTilesBonus;
  return judgement;
}

bool BuildPlacement(const TMoveRecord& record, const TRack& rack, TPlacement& placement) {
  placement.Count = 0;
  for (int i = 0; i < kRackSize; ++i) {
    const TMoveSlot& slot = record.Slots[i];
    if (slot.State != kSlotOnBoard) continue;
    const std::uint8_t tile = rack[i];
    // Refuses an empty or unknown rack tile and fields off the board before the scans use them as
    // indexes. The placement may then be half filled, so it must not be used after false.
    if (tile > kLetterCount || slot.X >= kBoardSize || slot.Y >= kBoardSize) return false;
    TPlacedTile& placed = placement.Tiles[placement.Count++];
    placed = {slot.X, slot.Y, tile, false, false};
    if (tile == kBlank) {
      const std::uint8_t chosen = record.BlankLetters[i];
      // A letter not chosen yet, or out of range, becomes kUnsetBlank, which RecordWordText writes
      // as '?'.
      placed.Letter = chosen >= 1 && chosen <= kLetterCount ? chosen : kUnsetBlank;
      placed.Blank = true;
    }
  }
  return true;
}

}  // namespace kem
