// The player's word check: whether a word is in the loaded list, and which words of
// the list a set of letters makes, each '?' standing for a blank.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/word_graph.h"
#include "dictionary/word_store.h"

namespace kem {

// Letters with more blanks than this would list most of the dictionary.
inline constexpr int kMostCheckBlanks = 3;

enum class WordCheckProblem {
  None,
  NotLetters,     // something else than the game's letters and '?'
  Length,         // fewer than 2 or more than 15 letters
  TooManyBlanks,  // more than kMostCheckBlanks '?'
};

struct TWordCheck {
  WordCheckProblem Problem = WordCheckProblem::None;
  bool Pattern = false;  // the text holds '?': Words lists what the letters make
  bool Found = false;    // without '?': the word is in the list
  std::vector<std::string> Words;  // Windows-1250 lower case; longest first, then in alphabet order
  std::size_t Total = 0;           // how many there were before the cut to the limit
};

// Checks `text` (Windows-1250, either case, spaces around ignored). Without '?' it
// looks the word up in `words`; with '?' it lists the words of 2 letters or more that
// some of the letters make, at most `limit` of them.
TWordCheck CheckWord(const TWordStore& words, const TWordGraph& graph, std::string_view text, std::size_t limit);

}  // namespace kem
