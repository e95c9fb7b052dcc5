/*
 * Judges a move for the seat on turn. Evaluate does the work common to the entry points: it counts
 * the slots, builds the placement and hands a laying move to JudgeLayingMove together with a
 * TWordTest. The test decides what happens to the words read: accepted unseen, looked up and
 * written as text, or collected. EvaluateWithTexts then finishes the record line from the result.
 */
#include "rules/move_evaluation.h"

#include <algorithm>
#include <string>

#include "rules/move_text.h"
#include "rules/word_scan.h"

namespace kem {

namespace {

class TAcceptAll final : public TWordTest {
 public:
  bool Accept(const TScannedWord&, Axis) override { return true; }
  bool StopAtFirstRefusal() const override { return false; }
};

// Looks every word up; found words build the record line, missing ones the bad-word
// list. Every word is tested, so that all missing words get reported. Without words
// every word counts as found.
class TLookupTest final : public TWordTest {
 public:
  TLookupTest(const TWordStore* words, std::string& moveText, std::string& badWords)
      : words_(words), moveText_(moveText), badWords_(badWords) {}

  void BeginReading(Axis mainAxis) override {
    // What a failed reading along X wrote is dropped when the reading along Y starts.
    if (mainAxis == Axis::Y) {
      moveText_.clear();
      badWords_.clear();
    }
    // The first word after this is taken as the main one; its square opens the record line.
    mainWord_ = true;
  }

  bool Accept(const TScannedWord& word, Axis mainAxis) override {
    if (mainWord_) square_ = SquareText(word.X, word.Y, mainAxis);
    mainWord_ = false;
    // A null store skips the lookup, which is how DescribeMove counts every word as found.
    if (words_ != nullptr && !FindWord(*words_, word.Letters.data())) {
      if (!badWords_.empty()) badWords_ += ' ';
      badWords_ += LowerWordText(word);
      return false;
    }
    // The first accepted word follows the square, later ones a slash: "8h  kot" and then "ta" give
    // "8h  kot/ta".
    moveText_ += moveText_.empty() ? square_ : std::string("/");
    moveText_ += RecordWordText(word);
    return true;
  }

  bool StopAtFirstRefusal() const override { return false; }

 private:
  const TWordStore* words_;
  std::string& moveText_;
  std::string& badWords_;
  std::string square_;
  bool mainWord_ = true;
};

// Accepts every word, as the preview does, and keeps the words of the last reading.
class TCollectTest final : public TWordTest {
 public:
  void BeginReading(Axis) override { Words.clear(); }
  bool Accept(const TScannedWord& word, Axis) override {
    Words.push_back(word);
    return true;
  }
  bool StopAtFirstRefusal() const override { return false; }

  std::vector<TScannedWord> Words;
};

TFormedWord Formed(const TScannedWord& word, const TWordStore* words) {
  TFormedWord formed;
  formed.Text = RecordWordText(word);
  const auto end = word.Letters.begin() + word.Length;
  // Searches only the first Length letters, those of the word itself; with an unchosen blank among
  // them there is no definite word to look up yet.
  if (words != nullptr && std::find(word.Letters.begin(), end, kUnsetBlank) == end) {
    formed.Verdict = FindWord(*words, word.Letters.data()) ? TFormedWord::Check::Known : TFormedWord::Check::Unknown;
  }
  return formed;
}

// A refusal leaves Valid false, but once the seat has matched, the counts of laid and exchanged
// slots are filled in all the same.
TMoveValue Evaluate(const TGameState& game, const TMoveRecord& record, TWordTest& test, bool full) {
  TMoveValue value;
  if (record.Seat != game.CurrentSeat) return value;
  for (const TMoveSlot& slot : record.Slots) {
    if (slot.State == kSlotOnBoard) ++value.Laid;
    if (slot.State == kSlotExchange) ++value.Exchanged;
  }
  const TPlayerState& player = game.Player(record.Seat);
  TPlacement placement;
  if (!BuildPlacement(record, player.Rack, placement)) return value;
  // Only the full check insists on a letter for each blank laid; the preview goes on and judges
  // the move without it.
  for (int i = 0; full && i < placement.Count; ++i) {
    if (placement.Tiles[i].Letter == kUnsetBlank) return value;
  }
  if (value.Laid == 0) {
    // With nothing laid, no exchange means a pass, which is valid at once. An exchange of even one
    // tile needs seven in the bag and an exchange left, so a bag of 6 refuses it.
    value.Valid = value.Exchanged == 0 ||
                  (game.BagCount >= kExchangeMinBag && player.ExchangesLeft > 0);
    return value;
  }
  if (value.Exchanged > 0) return value;
  const TLayingJudgement judgement =
      JudgeLayingMove({game.Letters, game.FieldKinds}, placement, test);
  value.Valid = judgement.Valid;
  value.Score = judgement.Score;
  return value;
}

std::string ExchangeText(int tiles) {
  return tiles == 1 ? ": wymiana 1 litery" : ": wymiana " + std::to_string(tiles) + " liter";
}

}  // namespace

TMoveValue PreviewMove(const TGameState& game, const TMoveRecord& record) {
  TAcceptAll test;
  return Evaluate(game, record, test, false);
}

namespace {

TMoveValue EvaluateWithTexts(TGameState& game, const TMoveRecord& record, const TWordStore* words) {
  game.MoveText.clear();
  game.BadWords.clear();
  TLookupTest test(words, game.MoveText, game.BadWords);
  const TMoveValue value = Evaluate(game, record, test, true);
  // A refused move and a real pass get the same text, so callers must tell them apart by Valid;
  // BadWords keeps any missing words.
  if (!value.Valid || (value.Laid == 0 && value.Exchanged == 0)) {
    game.MoveText = ": pas";
  } else if (value.Exchanged > 0) {
    game.MoveText = ExchangeText(value.Exchanged);
  } else {
    game.MoveText += "," + std::to_string(value.Score);
  }
  return value;
}

}  // namespace

TMoveValue EvaluateMove(TGameState& game, const TMoveRecord& record, const TWordStore& words) {
  return EvaluateWithTexts(game, record, &words);
}

TMoveValue DescribeMove(TGameState& game, const TMoveRecord& record) {
  return EvaluateWithTexts(game, record, nullptr);
}

std::vector<TFormedWord> FormedWords(const TGameState& game, const TMoveRecord& record, const TWordStore* words) {
  TCollectTest test;
  const TMoveValue value = Evaluate(game, record, test, false);
  std::vector<TFormedWord> formed;
  if (!value.Valid || value.Laid == 0) return formed;
  for (const TScannedWord& word : test.Words) formed.push_back(Formed(word, words));
  return formed;
}

}  // namespace kem
