// Which words of a spell-checker's list are fit for the game, judged with the help of
// the morphological dictionary: abbreviations, proper names and letter clusters go,
// ordinary words stay, also those the older morphological dictionary lacks.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kem {

// What the morphological dictionary says of a form, as bits; 0: it does not know it.
enum : std::uint8_t {
  kWordAnalysis = 1,  // an ordinary analysis
  kAbbreviation = 2,  // tagged "brev"
  kSelfLemma = 4,     // a noun or adjective that is its own lemma (dr, km, ck beside their "brev")
  kProperName = 8,    // the lemma is capitalised
};

// The bits of one entry: its form and decoded lemma (UTF-8) and its tag sets.
std::uint8_t ClassifyAnalysis(std::string_view form, std::string_view lemma, std::string_view tags);

enum class GameWordVerdict : std::uint8_t {
  Kept,          // an ordinary word, or one of 4+ letters the dictionary lacks
  AddedBack,     // kept by the added-back list
  Abbreviation,  // known only as an abbreviation, a unit or a symbol
  ProperName,    // known only as a form of a proper name
  UnknownShort,  // 2 or 3 letters, unknown to the morphological dictionary
  NoVowel,       // unknown and without a vowel: a cluster of letters
};

// The verdict on a game word (lower-case Windows-1250) with the OR of its bits.
GameWordVerdict JudgeGameWord(std::string_view word, std::uint8_t analyses);

// "abbreviation", "proper-name", ... as the dropped-words report names them.
std::string_view VerdictName(GameWordVerdict verdict);

struct TAddedWord {
  std::string_view Word;    // UTF-8
  std::string_view Reason;  // why a Polish player expects it
};

// Short words the rule would lose that the game keeps.
std::span<const TAddedWord> AddedBackWords();

}  // namespace kem
