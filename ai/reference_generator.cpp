#include "ai/reference_generator.h"

#include <array>

#include "ai/computer_word.h"
#include "text/alphabet.h"

namespace kem {
namespace {

constexpr std::uint8_t kNoRackSlot = 255;
constexpr std::int32_t kEndMark = -1;

// One empty field of a line that may receive a tile.
struct TLineSlot {
  std::uint8_t X = 0;
  std::uint8_t Y = 0;
  std::int32_t Offset = kEndMark;     // in the word buffer; the end mark has -1
  std::uint8_t Tile = kNoRackSlot;    // rack slot whose tile lies here now
  std::int32_t Lo = 0;                // every word beginning with the letters
  std::int32_t Hi = -1;               // before this slot lies in Words[Lo..Hi]
};

class TReferenceScan {
 public:
  TReferenceScan(const TComputerPosition& position, const TWordStore& words, bool disabledWords,
                 TLevelLimits limits, TMoveRecord& computerMove);
  void Run(TScanControl& control);

 private:
  void BuildLine(int x, int y, bool horizontal);
  void SearchLine();
  bool NextTile(int s);
  bool FindPrefix(std::int32_t& lo, std::int32_t& hi) const;
  bool TryCandidate();
  std::int32_t EvaluateCandidate();
  void TakeBackLine(int s);

  const TComputerPosition& position_;
  const TWordStore& words_;
  const TLevelLimits limits_;
  TMoveRecord& computerMove_;
  TComputerWordTest wordTest_;
  TMoveRecord working_;
  std::array<bool, kRackSize> secondBlank_{};
  std::int32_t bestScore_ = 0;
  std::array<std::uint8_t, 16> wordBuffer_{};
  std::array<TLineSlot, kRackSize + 1> lineSlots_{};
};

TReferenceScan::TReferenceScan(const TComputerPosition& position, const TWordStore& words,
                               bool disabledWords, TLevelLimits limits, TMoveRecord& computerMove)
    : position_(position),
      words_(words),
      limits_(limits),
      computerMove_(computerMove),
      wordTest_(words, disabledWords) {
  working_.Seat = position.Seat;
  bool blankBelow = false;
  for (int i = 0; i < kRackSize; ++i) {
    const std::uint8_t tile = position.Rack[i];
    working_.Slots[i] = tile == kNoTile ? TMoveSlot{kSlotEmpty, 0, 0}
                                        : TMoveSlot{kSlotInRack, static_cast<std::uint8_t>(i), 0};
    working_.BlankLetters[i] = 1;
    // Only the lowest blank is ever laid: two would multiply the work by 32.
    secondBlank_[i] = tile == kBlank && blankBelow;
    blankBelow = blankBelow || tile == kBlank;
  }
}

void TReferenceScan::Run(TScanControl& control) {
  for (int y = 0; y < kBoardSize; ++y) {
    for (int x = 0; x < kBoardSize; ++x) {
      if (position_.Letters[FieldIndex(x, y)] != 0) continue;
      BuildLine(x, y, true);
      SearchLine();
      BuildLine(x, y, false);
      SearchLine();
      if (control.StopRequested()) return;
    }
  }
}

// The line through the empty field (x, y) from the first letter of the word the
// field would join, with slots for up to MaxTiles empty fields from (x, y) on.
void TReferenceScan::BuildLine(int x, int y, bool horizontal) {
  const auto field = [&](int c) { return horizontal ? FieldIndex(c, y) : FieldIndex(x, c); };
  int start = horizontal ? x : y;
  while (start > 0 && position_.Letters[field(start - 1)] != 0) --start;
  wordBuffer_.fill(0);
  int slots = 0;
  for (int c = start; c < kBoardSize; ++c) {
    const std::uint8_t letter = position_.Letters[field(c)];
    if (letter != 0) {
      wordBuffer_[c - start] = letter;
      continue;
    }
    if (slots == limits_.MaxTiles) break;
    lineSlots_[slots++] = TLineSlot{static_cast<std::uint8_t>(horizontal ? c : x),
                                    static_cast<std::uint8_t>(horizontal ? y : c),
                                    c - start, kNoRackSlot, 0, -1};
  }
  lineSlots_[slots] = TLineSlot{};
  lineSlots_[0].Lo = 0;
  lineSlots_[0].Hi = words_.Count - 1;
}

// Depth first over the line's slots: at each depth every rack tile in slot order
// (a blank with each letter in turn), a candidate judged wherever the letters so
// far begin a word, and deeper only then.
void TReferenceScan::SearchLine() {
  int s = 0;
  for (;;) {
    if (!NextTile(s)) {
      if (s == 0) return;
      --s;
      continue;
    }
    std::int32_t lo = lineSlots_[s].Lo;
    std::int32_t hi = lineSlots_[s].Hi;
    if (!FindPrefix(lo, hi)) continue;
    if (TryCandidate()) {
      TakeBackLine(s);
      return;
    }
    ++s;
    if (lineSlots_[s].Offset == kEndMark) {
      --s;
      continue;
    }
    lineSlots_[s].Lo = lo;
    lineSlots_[s].Hi = hi;
  }
}

// Puts the next choice on slot s: the blank's next letter, else the next rack tile
// after the one taken back. False when no tile is left for the slot.
bool TReferenceScan::NextTile(int s) {
  TLineSlot& slot = lineSlots_[s];
  std::uint8_t& cell = wordBuffer_[slot.Offset];
  int from = 0;
  if (slot.Tile != kNoRackSlot) {
    std::uint8_t& blankLetter = working_.BlankLetters[slot.Tile];
    if (position_.Rack[slot.Tile] == kBlank && blankLetter < kLetterCount) {
      cell = ++blankLetter;
      return true;
    }
    working_.Slots[slot.Tile].State = kSlotInRack;
    working_.Slots[slot.Tile].X = slot.Tile;
    cell = 0;
    from = slot.Tile + 1;
  }
  for (int r = from; r < kRackSize; ++r) {
    if (working_.Slots[r].State != kSlotInRack || secondBlank_[r]) continue;
    working_.Slots[r] = TMoveSlot{kSlotOnBoard, slot.X, slot.Y};
    slot.Tile = static_cast<std::uint8_t>(r);
    if (position_.Rack[r] == kBlank) working_.BlankLetters[r] = 1;
    cell = position_.Rack[r] == kBlank ? 1 : position_.Rack[r];
    return true;
  }
  slot.Tile = kNoRackSlot;
  return false;
}

// Binary search of Words[lo..hi] for a word beginning with the word buffer's letters
// up to its first 0; on success lo..hi still hold every such word.
bool TReferenceScan::FindPrefix(std::int32_t& lo, std::int32_t& hi) const {
  while (lo <= hi) {
    const std::int32_t mid = (lo + hi) / 2;
    const std::uint8_t* word = words_.Word(mid);
    for (int i = 0;; ++i) {
      if (wordBuffer_[i] == 0) return true;
      if (word[i] == wordBuffer_[i]) continue;
      if (word[i] < wordBuffer_[i]) {
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
      break;
    }
  }
  return false;
}

// Keeps the working move when it beats the best so far within the cap. True when
// it reached the cap: nothing can be accepted after it.
bool TReferenceScan::TryCandidate() {
  const std::int32_t score = EvaluateCandidate();
  if (score <= bestScore_ || score > limits_.ScoreCap) return false;
  bestScore_ = score;
  computerMove_ = working_;
  return score == limits_.ScoreCap;
}

// The working move judged by the rules of a laying move with the computer's word
// test: its score, 0 when it is not valid.
std::int32_t TReferenceScan::EvaluateCandidate() {
  TPlacement placement;
  BuildPlacement(working_, position_.Rack, placement);
  const TLayingJudgement judgement =
      JudgeLayingMove(TBoardView{position_.Letters, position_.FieldKinds}, placement, wordTest_);
  return judgement.Valid ? judgement.Score : 0;
}

// Puts the tiles of slots 0..s back on the rack when a line ends early.
void TReferenceScan::TakeBackLine(int s) {
  for (; s >= 0; --s) {
    const std::uint8_t tile = lineSlots_[s].Tile;
    working_.Slots[tile].State = kSlotInRack;
    working_.Slots[tile].X = tile;
  }
}

}  // namespace

void ReferenceBoardScan(const TComputerPosition& position, const TWordStore& words,
                        bool disabledWords, TLevelLimits limits, TScanControl& control,
                        TMoveRecord& computerMove) {
  TReferenceScan scan(position, words, disabledWords, limits, computerMove);
  scan.Run(control);
}

}  // namespace kem
