/*
 * Sorts words into playable and not by what the morphological dictionary says of them.
 * ClassifyAnalysis turns one analysis into bits, and JudgeGameWord takes such bits and returns the
 * verdict of the first test that applies, so the order of its tests is the rule. Lemmas are looked
 * at as UTF-8, while judged words are Windows-1250, one byte a letter.
 */
#include "dictionary/game_word_filter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "text/alphabet.h"
#include "text/cp1250.h"

namespace kem {
namespace {

bool IsCapital(std::string_view utf8) {
  if (utf8.empty()) return false;
  // A Polish letter takes at most two bytes in UTF-8. After an ASCII letter the second byte
  // belongs to the next character, which is why first[0] alone is used.
  const std::string first = Utf8ToCp1250(utf8.substr(0, std::min<std::size_t>(utf8.size(), 2)));
  const auto byte = static_cast<unsigned char>(first[0]);
  if (byte >= 'A' && byte <= 'Z') return true;
  const std::uint8_t code = LetterCode(byte);
  return code != 0 && LetterUpperChar(code) == static_cast<char>(byte);
}

bool HasVowel(std::string_view word) {
  // The literal is in pieces because a hex escape takes in every hex digit after it: \xB9e would
  // be one number.
  constexpr std::string_view kVowels = "a\xB9" "e\xEA" "io\xF3" "uy";
  return word.find_first_of(kVowels) != std::string_view::npos;
}

bool IsAddedBack(std::string_view word) {
  static const std::vector<std::string> kWords = [] {
    std::vector<std::string> words;
    for (const TAddedWord& added : AddedBackWords()) words.push_back(Utf8ToCp1250(added.Word));
    // Sorted after the conversion, in the byte order that the binary search compares by.
    std::sort(words.begin(), words.end());
    return words;
  }();
  return std::binary_search(kWords.begin(), kWords.end(), word);
}

}  // namespace

std::uint8_t ClassifyAnalysis(std::string_view form, std::string_view lemma, std::string_view tags) {
  std::uint8_t bits = 0;
  const bool capital = IsCapital(lemma);
  // One turn for each set of tags between plus signs; the part of speech ends at the first colon.
  // For a lower-case lemma equal to the form, "subst:sg+brev:pun" gives kSelfLemma and
  // kAbbreviation together.
  while (true) {
    const std::size_t plus = tags.find('+');
    const std::string_view set = tags.substr(0, plus);
    const std::string_view part = set.substr(0, set.find(':'));
    if (part == "brev") bits |= kAbbreviation;
    else if (capital) bits |= kProperName;
    else if ((part == "subst" || part == "adj") && lemma == form) bits |= kSelfLemma;
    else bits |= kWordAnalysis;
    if (plus == std::string_view::npos) return bits;
    tags.remove_prefix(plus + 1);
  }
}

GameWordVerdict JudgeGameWord(std::string_view word, std::uint8_t analyses) {
  // Comes first because the later tests would drop these words: with no analysis, "hmm" would end
  // as UnknownShort and "psst" as NoVowel.
  if (IsAddedBack(word)) return GameWordVerdict::AddedBack;
  // One ordinary analysis outweighs the rest, so a word that is also a name or an abbreviation
  // stays.
  if (analyses & kWordAnalysis) return GameWordVerdict::Kept;
  // An indeclinable noun or adjective that is its own lemma stands beside the "brev"
  // of dr, km, bhp, ck: without a vowel it is a unit, a symbol or an abbreviation,
  // with one an ordinary word (ul, kot).
  if (analyses & kSelfLemma) return HasVowel(word) ? GameWordVerdict::Kept : GameWordVerdict::Abbreviation;
  if (analyses & kAbbreviation) return GameWordVerdict::Abbreviation;
  if (analyses & kProperName) return GameWordVerdict::ProperName;
  if (word.size() <= 3) return GameWordVerdict::UnknownShort;
  return HasVowel(word) ? GameWordVerdict::Kept : GameWordVerdict::NoVowel;
}

std::string_view VerdictName(GameWordVerdict verdict) {
  switch (verdict) {
    case GameWordVerdict::Kept: return "kept";
    case GameWordVerdict::AddedBack: return "added-back";
    case GameWordVerdict::Abbreviation: return "abbreviation";
    case GameWordVerdict::ProperName: return "proper-name";
    case GameWordVerdict::UnknownShort: return "unknown-short";
    case GameWordVerdict::NoVowel: return "no-vowel";
  }
  return "?";
}

}  // namespace kem
