/*
 * Checks which words a computer player may lay: a word must be in the word store and, while the
 * setting is on, must match no row of DisallowedWords. Codes turns readable text into the letter
 * codes that the rows and the lookups work on. The tests build on each other: the shape of the
 * rows, the matching of a single row, the agreement of IsDisallowedWord with that matching, and
 * last the combined answer of IsComputerWord.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "ai/computer_word.h"
#include "tests/word_list_store.h"

namespace kem {
namespace {

// Letter codes of a UTF-8 word, ended by 0.
std::basic_string<std::uint8_t> Codes(std::string_view utf8) {
  std::basic_string<std::uint8_t> codes;
  // The conversion gives one byte per letter, so one code is added per letter. A character outside
  // the alphabet would give code 0 and end the word early for a reader of c_str().
  for (unsigned char byte : Utf8ToCp1250(utf8)) codes += LetterCode(byte);
  return codes;
}

TEST(DisallowedWords, TenRowsInTheTwoFormsWithThreeToSevenLetters) {
  int prefixRows = 0;
  for (const TDisallowedRow& row : DisallowedWords) {
    const bool infix = row[0] == kWildcard;
    prefixRows += infix ? 0 : 1;
    int letters = 0;
    std::size_t i = infix ? 1 : 0;
    // Stops at the first entry that is not a letter code, which must be the closing wildcard;
    // after it only zeros may fill the row.
    for (; row[i] >= 1 && row[i] <= kLetterCount; ++i) ++letters;
    EXPECT_EQ(row[i], kWildcard);
    for (++i; i < row.size(); ++i) EXPECT_EQ(row[i], 0);
    EXPECT_GE(letters, 3);
    EXPECT_LE(letters, 7);
  }
  EXPECT_EQ(prefixRows, 2);
  EXPECT_EQ(DisallowedWords.size(), 10u);
}

TEST(DisallowedWords, RowFormsMatchAtTheStartOrAnywhere) {
  const TDisallowedRow prefix = {1, 3, kWildcard};          // "ab*"
  const TDisallowedRow infix = {kWildcard, 1, 3, kWildcard};  // "*ab*"
  struct Case {
    const char* word;
    bool prefix, infix;
  };
  // With a = 1, b = 3 and c = 4, "cab" holds the run 1, 3 but not at its start, so only the infix
  // row matches. In "cacb" a c parts the two letters, so neither does.
  for (const Case& c : {Case{"ab", true, true}, Case{"abc", true, true}, Case{"cab", false, true},
                        Case{"cacb", false, false}, Case{"a", false, false}, Case{"", false, false}}) {
    const auto word = Codes(c.word);
    EXPECT_EQ(MatchesDisallowedRow(prefix, word.c_str()), c.prefix) << c.word;
    EXPECT_EQ(MatchesDisallowedRow(infix, word.c_str()), c.infix) << c.word;
  }
}

// The quick word test agrees with the rows read one by one: words with a row's run
// at the start, inside, at the end, cut short, and random words of the row letters.
TEST(DisallowedWords, TheWordTestAgreesWithTheRowsOneByOne) {
  const auto byRows = [](const std::uint8_t* word) {
    return std::any_of(DisallowedWords.begin(), DisallowedWords.end(),
                       [&](const TDisallowedRow& row) { return MatchesDisallowedRow(row, word); });
  };
  std::vector<std::basic_string<std::uint8_t>> words;
  for (const TDisallowedRow& row : DisallowedWords) {
    std::basic_string<std::uint8_t> run;
    // Strips the wildcards to get the bare run of letters; the loop relies on every row having a
    // closing wildcard.
    for (std::size_t i = row[0] == kWildcard ? 1 : 0; row[i] != kWildcard; ++i) run += row[i];
    for (const auto& around : {Codes("a"), Codes("za"), Codes("")}) {
      words.push_back(run + around);
      words.push_back(around + run);
      words.push_back(around + run + around);
      // Without its last letter the run no longer satisfies its own row, though another row may
      // still match, so the expected answer comes from byRows.
      words.push_back(around + run.substr(0, run.size() - 1));
    }
  }
  // The fixed seed gives the same words on every run, so a failure can be repeated.
  std::mt19937 random(5);
  const auto letters = Codes("chujdzikurewbpolsaw");
  for (int i = 0; i < 20000; ++i) {
    std::basic_string<std::uint8_t> word;
    for (std::size_t n = 1 + random() % 9; word.size() < n;) word += letters[random() % letters.size()];
    words.push_back(word);
  }
  int refused = 0;
  for (const auto& word : words) {
    std::string text;
    for (std::uint8_t code : word) text += LetterChar(code);
    ASSERT_EQ(IsDisallowedWord(word.c_str()), byRows(word.c_str())) << Cp1250ToUtf8(text);
    refused += byRows(word.c_str()) ? 1 : 0;
  }
  // Keeps the comparison from passing with hardly any match. The eight infix rows alone give 8 * 9
  // = 72 refused words before the random ones count.
  EXPECT_GT(refused, 60);
}

// Common vulgar words and their inflections are refused while the setting is on;
// ordinary words that share letters with the rows are not.
TEST(IsComputerWord, RefusesVulgarWordsOnlyWhileTheSettingIsOn) {
  const std::initializer_list<std::string_view> vulgar = {
      "kurwa",   "skurwysyn", "kurewski", "jebać",  "zajebisty", "pierdolić", "spierdalaj",
      "chujowy", "chuj",      "pizda",    "dziwka", "dupczyć",   "cwel",      "zesrać", "sraczka",
      "pierdzieć", "dopierdzielać"};
  const std::initializer_list<std::string_view> ordinary = {
      "kura",    "kurtka",  "kurek", "piernik", "pierze",   "pizza",    "dziwak",
      "prawdziwka", "wdmuchujesz", "dupleks", "jeleń", "chudy", "cwałować", "dowcipkować", "srebro", "sroka"};
  const TWordStore vulgarWords = test::MakeWordStore(vulgar);
  const TWordStore ordinaryWords = test::MakeWordStore(ordinary);
  for (std::string_view w : vulgar) {
    EXPECT_FALSE(IsComputerWord(vulgarWords, true, Codes(w).c_str())) << w;
    // Shows that the word is in the store, so the refusal above can come only from the rows.
    EXPECT_TRUE(IsComputerWord(vulgarWords, false, Codes(w).c_str())) << w;
  }
  for (std::string_view w : ordinary) {
    EXPECT_TRUE(IsComputerWord(ordinaryWords, true, Codes(w).c_str())) << w;
  }
}

TEST(IsComputerWord, AWordMissingFromTheDictionaryIsRefusedEitherWay) {
  TWordStore words = test::MakeWordStore({"kot"});
  for (bool disabled : {false, true}) {
    // "ko" is a beginning of the stored word and "kota" a continuation of it; the lookup must
    // accept neither, only the whole word.
    EXPECT_FALSE(IsComputerWord(words, disabled, Codes("ko").c_str()));
    EXPECT_FALSE(IsComputerWord(words, disabled, Codes("kota").c_str()));
    EXPECT_TRUE(IsComputerWord(words, disabled, Codes("kot").c_str()));
  }
}

}  // namespace
}  // namespace kem
