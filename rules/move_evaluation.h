// The move check: whether a move record is allowed, and what it scores. The preview
// (on every repaint) judges without the dictionary and touches nothing; the full
// check (once per submitted move) looks every word up and writes the move text and
// the bad-word list into the game state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dictionary/word_store.h"
#include "rules/game_state.h"

namespace kem {

// An exchange needs at least this many tiles in the bag.
inline constexpr int kExchangeMinBag = 7;

struct TMoveValue {
  bool Valid = false;
  std::int32_t Score = 0;  // 0 when not valid, and for passes and exchanges
  int Laid = 0;            // slots laid on the board
  int Exchanged = 0;       // slots marked for exchange
};

// Judges `record` for the current seat without looking words up.
TMoveValue PreviewMove(const TGameState& game, const TMoveRecord& record);

// Judges `record` with every word looked up in `words`; leaves the move's record
// line in game.MoveText (": pas" for every refused move) and the missing words,
// separated by spaces, in game.BadWords.
TMoveValue EvaluateMove(TGameState& game, const TMoveRecord& record, const TWordStore& words);

// EvaluateMove with every word counted as found: the record line of a move whose
// words are known to be in the dictionary.
TMoveValue DescribeMove(TGameState& game, const TMoveRecord& record);

// One word a laying move forms, as the player sees it before submitting the move.
struct TFormedWord {
  enum class Check : std::uint8_t { Known, Unknown, Unchecked };
  std::string Text;  // Windows-1250, a blank's letter in upper case, an unchosen one '?'
  Check Verdict = Check::Unchecked;
};

// The words of `record` when its preview is a valid laying move (the main word, then
// the cross words in slot order), each looked up in `words` when that is given; a word
// with an unchosen blank stays unchecked. Empty for every other move. Like the preview
// it changes nothing.
std::vector<TFormedWord> FormedWords(const TGameState& game, const TMoveRecord& record, const TWordStore* words);

}  // namespace kem
