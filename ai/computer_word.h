// The computer's word test: a word of the dictionary that, while "Nie układaj
// wulgaryzmów" is on, is none of the offensive words it must never lay.
#pragma once

#include <array>
#include <cstdint>

#include "dictionary/word_store.h"
#include "rules/word_scan.h"

namespace kem {

// In a pattern row: any letters, including none.
inline constexpr std::uint8_t kWildcard = 33;
inline constexpr int kDisallowedRowCount = 10;

// Letter codes and wildcards ended by 0. Either "letters*" (the word begins with
// the letters) or "*letters*" (the letters occur in it as one unbroken run).
using TDisallowedRow = std::array<std::uint8_t, 16>;

extern const std::array<TDisallowedRow, kDisallowedRowCount> DisallowedWords;

// Whether the row matches the word (letter codes ended by 0).
bool MatchesDisallowedRow(const TDisallowedRow& row, const std::uint8_t* word);

// Whether any row of DisallowedWords matches the word.
bool IsDisallowedWord(const std::uint8_t* word);

// The word (at most 15 letter codes and a 0) is in the store and, when
// `disabledWords` is on, matches no row of DisallowedWords.
bool IsComputerWord(const TWordStore& words, bool disabledWords, const std::uint8_t* word);

// IsComputerWord as the judgement of a laying move asks for it: a word refused
// ends the reading at once, as nothing is reported.
class TComputerWordTest final : public TWordTest {
 public:
  TComputerWordTest(const TWordStore& words, bool disabledWords)
      : words_(words), disabledWords_(disabledWords) {}
  bool Accept(const TScannedWord& word, Axis) override {
    return IsComputerWord(words_, disabledWords_, word.Letters.data());
  }
  bool StopAtFirstRefusal() const override { return true; }

 private:
  const TWordStore& words_;
  const bool disabledWords_;
};

}  // namespace kem
