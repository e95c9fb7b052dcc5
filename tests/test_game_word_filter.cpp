// Which words of the spell-checker's list the game keeps: the morphological
// dictionary's entries read into analysis bits, and the verdict on each word.
#include <gtest/gtest.h>

#include "dictionary/game_word_filter.h"
#include "dictionary/morph_entry.h"
#include "text/cp1250.h"

namespace kem::test {
namespace {

// The entry is cut at its first two semicolons and what follows stays in Tags, further semicolons
// included. With fewer than two there is no entry. The lemma is left encoded here;
// DecodePrefixLemma turns it into a word.
TEST(MorphEntry, SplitsTheThreeFields) {
  const std::optional<TMorphEntry> entry = SplitMorphEntry("np;ABa przyk\xC5\x82" "ad;brev:pun");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->Form, "np");
  EXPECT_EQ(entry->EncodedLemma, "ABa przyk\xC5\x82" "ad");
  EXPECT_EQ(entry->Tags, "brev:pun");
  EXPECT_EQ(SplitMorphEntry("a;b;c;d")->Tags, "c;d");
  EXPECT_FALSE(SplitMorphEntry("form only"));
  EXPECT_FALSE(SplitMorphEntry("a;b"));
}

// The first two characters count bytes to drop from the front and the end of the form, with A as
// 0, and the rest is appended. For np with AB, nothing goes from the front and one byte from the
// end, leaving n, and "a przykład" follows. The counts are bytes, not letters: żżoną has 8 bytes,
// G drops 6, and the two that remain are one ż.
TEST(MorphEntry, DecodesPrefixEncodedLemmas) {
  const struct {
    const char* form;
    const char* encoded;
    std::optional<std::string> lemma;
  } cases[] = {
      {"np", "ABa przyk\xC5\x82" "ad", "na przyk\xC5\x82" "ad"},
      {"kot", "AA", "kot"},
      {"kot", "AAa", "kota"},
      {"\xC5\xBC\xC5\xBCon\xC4\x85", "AGec", "\xC5\xBC" "ec"},  // żżoną -> żec
      {"najlepszy", "DA", "lepszy"},                          // 3 bytes off the front
      {"Zz9", "@@Zz", "Zz"},                                  // '@': the whole form goes
      {"Zz9", "C@Zz", "Zz"},
      {"ab", "ACx", "x"},
      {"ab", "ADx", std::nullopt},  // more removed than the form has
      {"ab", "A", std::nullopt},    // cut short
      {"ab", "0A", std::nullopt},   // below 'A'
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodePrefixLemma(c.form, c.encoded), c.lemma) << c.form << ";" << c.encoded;
  }
}

// Analyses joined by + add their bits together, so wa gets one from the interjection and one from
// the noun. A noun or adjective whose lemma equals the form gives kSelfLemma, a different lemma
// gives kWordAnalysis. A capital in the lemma marks a proper name, but the abbreviation tag goes
// before it: onz with the lemma ONZ is an abbreviation.
TEST(GameWordFilter, ClassifiesEachAnalysis) {
  const struct {
    const char* form;
    const char* lemma;
    const char* tags;
    std::uint8_t bits;
  } cases[] = {
      {"np", "na przyk\xC5\x82" "ad", "brev:pun", kAbbreviation},
      {"dr", "dr", "subst:sg:nom:m1", kSelfLemma},
      {"ck", "ck", "adj:pl:acc:m1.p1:pos", kSelfLemma},
      {"kot", "kot", "subst:sg:nom:m1+subst:sg:nom:m2", kSelfLemma},
      {"kot", "kota", "subst:pl:gen:f", kWordAnalysis},
      {"ez", "eza", "subst:pl:gen:f", kWordAnalysis},
      {"hm", "hm", "interj", kWordAnalysis},
      {"wa", "wa", "interj+subst:pl:acc:n2", kWordAnalysis | kSelfLemma},
      {"bolka", "Bolek", "subst:sg:gen:m1", kProperName},
      {"\xC5\x82odzi", "\xC5\x81\xC3\xB3" "d\xC5\xBA", "subst:sg:gen:f", kProperName},  // Łódź
      {"onz", "ONZ", "brev:npun", kAbbreviation},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClassifyAnalysis(c.form, c.lemma, c.tags), c.bits) << c.form << ";" << c.lemma << ";" << c.tags;
  }
}

TEST(GameWordFilter, JudgesEachWord) {
  using enum GameWordVerdict;
  // A kWordAnalysis bit keeps a word despite an abbreviation or proper name bit. kSelfLemma is
  // weaker and does not save a word without a vowel, so cm falls and ul stays. With no bits at
  // all, a word passes if it is long enough and has a vowel. The list of added words overrides the
  // bits, as cze shows.
  const struct {
    const char* word;  // UTF-8
    std::uint8_t bits;
    GameWordVerdict verdict;
  } cases[] = {
      {"np", kAbbreviation, Abbreviation},
      {"dr", kAbbreviation | kSelfLemma, Abbreviation},  // no vowel: a title
      {"ck", kAbbreviation | kSelfLemma, Abbreviation},
      {"cm", kSelfLemma, Abbreviation},                  // a unit
      {"ul", kAbbreviation | kSelfLemma, Kept},          // a beehive, beside "ulica"
      {"ok", kAbbreviation | kWordAnalysis, Kept},
      {"kot", kSelfLemma, Kept},
      {"hm", kWordAnalysis, Kept},
      {"brr", kWordAnalysis, Kept},
      {"bolka", kProperName, ProperName},
      {"bolka", kProperName | kWordAnalysis, Kept},
      {"dw", 0, UnknownShort},
      {"dpt", 0, UnknownShort},
      {"lochowa\xC5\x82", 0, Kept},  // newer than the morphological dictionary
      {"\xC5\xBC\xC3\xB3\xC5\x82w", 0, Kept},  // ó is a vowel
      {"pszcz", 0, NoVowel},
      {"\xC4\x87\xC5\x9B\xC5\x9B\xC5\x9B", 0, NoVowel},  // ćśśś
      {"bym", 0, AddedBack},
      {"by\xC5\x9B", 0, AddedBack},
      {"psst", 0, AddedBack},
      {"cze", kAbbreviation, AddedBack},
  };
  for (const auto& c : cases) {
    // The verdict is taken on Windows-1250 text, one byte a letter. The four letters of ćśśś take
    // eight bytes in UTF-8, so lengths measured there would be wrong.
    EXPECT_EQ(JudgeGameWord(Utf8ToCp1250(c.word), c.bits), c.verdict) << c.word;
  }
}

TEST(GameWordFilter, AddedBackWordsAreShortLowerCaseWithAReason) {
  for (const TAddedWord& added : AddedBackWords()) {
    const std::string word = Utf8ToCp1250(added.Word);
    // Sizes are taken after the conversion so that the limits of 2 and 4 count letters: byś has 3
    // here but 4 bytes in UTF-8.
    EXPECT_GE(word.size(), 2u) << added.Word;
    EXPECT_LE(word.size(), 4u) << added.Word;
    EXPECT_EQ(word.find('?'), std::string::npos) << added.Word;
    EXPECT_GT(added.Reason.size(), 10u) << added.Word;
  }
}

}  // namespace
}  // namespace kem::test
