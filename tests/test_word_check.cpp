// The player's word check: a word looked up, letters with blanks spelled into words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/word_check.h"
#include "tests/word_list_store.h"
#include "text/cp1250.h"

namespace kem {
namespace {

// Runs queries against one small word list, held both as a store and as the graph built from it,
// because CheckWord takes the two. Queries go in as UTF-8 turned into CP1250, and the words found
// come back in CP1250.
class WordCheck : public testing::Test {
 protected:
  WordCheck()
      : words_(test::MakeWordStore({"kot", "kota", "tok", "ok", "to", "oko", "koło", "łok", "żak", "kotara"})),
        graph_(*BuildWordGraph(words_)) {}

  TWordCheck Check(const std::string& utf8, std::size_t limit = 100) {
    return CheckWord(words_, graph_, Utf8ToCp1250(utf8), limit);
  }

  // Must stay declared before graph_: members are built in this order, and graph_ is made from
  // words_.
  TWordStore words_;
  TWordGraph graph_;
};

TEST_F(WordCheck, LooksAWordUpInEitherCase) {
  const struct {
    const char* text;
    // "kotar" and "ko" only begin listed words, so they must not count as found.
    bool found;
  } cases[] = {{"kot", true}, {"KoTa", true}, {" koło ", true}, {"Łok", true}, {"kotar", false}, {"ko", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const TWordCheck check = Check(c.text);
    // A word that is not in the list is still a valid query.
    EXPECT_EQ(check.Problem, WordCheckProblem::None);
    EXPECT_FALSE(check.Pattern);
    EXPECT_EQ(check.Found, c.found);
  }
}

// Each '?' stands for any letter; the letters need not all be used.
TEST_F(WordCheck, ListsTheWordsOfLettersWithBlanksLongestFirst) {
  const auto utf8 = [](const std::vector<std::string>& words) {
    std::vector<std::string> out;
    for (const std::string& word : words) out.push_back(Cp1250ToUtf8(word));
    return out;
  };
  const TWordCheck check = Check("tok?");
  EXPECT_TRUE(check.Pattern);
  // Here '?' serves as a, ł or a second o, or stays unused; equal lengths follow the Polish
  // alphabet, so "łok" precedes "oko".
  EXPECT_EQ(utf8(check.Words), (std::vector<std::string>{"kota", "kot", "łok", "oko", "tok", "ok", "to"}));
  EXPECT_EQ(check.Total, 7u);
  const TWordCheck cut = Check("tok?", 3);
  EXPECT_EQ(utf8(cut.Words), (std::vector<std::string>{"kota", "kot", "łok"}));
  // Total counts the matches before the limit cuts the list.
  EXPECT_EQ(cut.Total, 7u);
  EXPECT_EQ(utf8(Check("o?").Words), (std::vector<std::string>{"ok", "to"}));
}

TEST_F(WordCheck, RefusesWhatIsNoQuery) {
  const struct {
    const char* text;
    WordCheckProblem problem;
  } cases[] = {
      {"k", WordCheckProblem::Length},          {"", WordCheckProblem::Length},
      {"kotkotkotkotkotk", WordCheckProblem::Length}, {"kot1", WordCheckProblem::NotLetters},
      {"ko t", WordCheckProblem::NotLetters},   {"qwerty", WordCheckProblem::NotLetters},
      {"a????", WordCheckProblem::TooManyBlanks},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Check(c.text).Problem, c.problem);
  }
}

}  // namespace
}  // namespace kem
