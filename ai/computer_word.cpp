#include "ai/computer_word.h"

#include <string_view>

#include "text/alphabet.h"

namespace kem {
namespace {

// A row from its pattern text: ASCII letters of the alphabet and '*' for the wildcard.
constexpr TDisallowedRow MakeRow(std::string_view pattern) {
  TDisallowedRow row{};
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    row[i] = pattern[i] == '*' ? kWildcard : LetterCode(static_cast<unsigned char>(pattern[i]));
  }
  return row;
}

// Whether `letters` (ended by 0 or the wildcard) stand at the start of `word`.
bool BeginsWith(const std::uint8_t* word, const std::uint8_t* letters) {
  for (; *letters != 0 && *letters != kWildcard; ++letters, ++word) {
    if (*word != *letters) return false;
  }
  return true;
}

}  // namespace

// Stems rather than whole words, so every inflection and derived form is caught.
// "chuj" and "dziwk" only at the start: inside a word they are ordinary Polish
// ("wdmuchujesz", "prawdziwka"). Every word of the game list holding "pierd" is a
// form of "pierdolić", "pierdzieć" or "pierdziel", and every one holding "sra" a form
// of "srać".
const std::array<TDisallowedRow, kDisallowedRowCount> DisallowedWords = {
    MakeRow("chuj*"),   MakeRow("dziwk*"), MakeRow("*kurw*"), MakeRow("*kurew*"), MakeRow("*jeb*"),
    MakeRow("*pierd*"), MakeRow("*pizd*"), MakeRow("*dupcz*"), MakeRow("*cwel*"),  MakeRow("*sra*"),
};

bool MatchesDisallowedRow(const TDisallowedRow& row, const std::uint8_t* word) {
  if (row[0] != kWildcard) return BeginsWith(word, row.data());
  for (; *word != 0; ++word) {
    if (BeginsWith(word, row.data() + 1)) return true;
  }
  return false;
}

namespace {

// For each letter, the letters that follow it at the start of some row's run. A word
// with no such pair of letters matches no row, and most words have none.
std::array<std::uint32_t, kLetterCount + 1> RunStarts() {
  std::array<std::uint32_t, kLetterCount + 1> pairs{};
  for (const TDisallowedRow& row : DisallowedWords) {
    const std::uint8_t* run = row.data() + (row[0] == kWildcard ? 1 : 0);
    pairs[run[0]] |= 1u << (run[1] - 1);
  }
  return pairs;
}

const std::array<std::uint32_t, kLetterCount + 1> kRunStarts = RunStarts();

}  // namespace

bool IsDisallowedWord(const std::uint8_t* word) {
  for (const std::uint8_t* at = word; at[0] != 0 && at[1] != 0; ++at) {
    if ((kRunStarts[at[0]] & (1u << (at[1] - 1))) == 0) continue;
    for (const TDisallowedRow& row : DisallowedWords) {
      if (row[0] == kWildcard ? BeginsWith(at, row.data() + 1) : at == word && BeginsWith(word, row.data())) {
        return true;
      }
    }
  }
  return false;
}

bool IsComputerWord(const TWordStore& words, bool disabledWords, const std::uint8_t* word) {
  if (!FindWord(words, word)) return false;
  return !disabledWords || !IsDisallowedWord(word);
}

}  // namespace kem
