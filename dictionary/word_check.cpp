/*
 * Typed text is turned in one pass into both a list of letter codes and a count per code, and a
 * problem with it returns before either search. Text without '?' then needs one lookup of its
 * codes in the word store. Otherwise a depth-first walk of the word graph spends the counts on
 * each path it can pay for, and the words it collects are sorted and cut.
 */
#include "dictionary/word_check.h"

#include <algorithm>
#include <array>
#include <bit>

#include "text/alphabet.h"

namespace kem {
namespace {

// Every word on from `node` that the letters left in `counts` ([0]: blanks) spell.
class TLetterWords {
 public:
  TLetterWords(const TWordGraph& graph, std::array<int, kLetterCount + 1> counts, std::vector<std::string>& found)
      : graph_(graph), counts_(counts), found_(found) {}

  void Walk(std::uint32_t node, int depth) {
    if (depth >= 2 && graph_.EndsWord(node)) found_.emplace_back(word_.begin(), word_.begin() + depth);
    if (depth == kGraphWordLength) return;
    const std::uint32_t* children = graph_.ChildList(node);
    // Clearing the lowest bit and advancing `children` go together, even after `continue`: mask
    // 0b101 gives letters 1 and 3 with children[0] and children[1].
    for (std::uint32_t rest = graph_.Letters(node); rest != 0; rest &= rest - 1, ++children) {
      const auto letter = static_cast<std::uint8_t>(std::countr_zero(rest) + 1);
      // A letter of its own is used before a blank: the word is the same either way.
      const int tile = counts_[letter] > 0 ? letter : counts_[0] > 0 ? 0 : -1;
      if (tile < 0) continue;
      --counts_[tile];
      word_[depth] = static_cast<char>(LetterChar(letter));
      Walk(*children, depth + 1);
      // The tile goes back for the sibling letters; word_[depth] needs no reset, as the next
      // letter overwrites it.
      ++counts_[tile];
    }
  }

 private:
  const TWordGraph& graph_;
  std::array<int, kLetterCount + 1> counts_;
  std::vector<std::string>& found_;
  std::array<char, kGraphWordLength> word_{};
};

}  // namespace

TWordCheck CheckWord(const TWordStore& words, const TWordGraph& graph, std::string_view text, std::size_t limit) {
  TWordCheck check;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::array<int, kLetterCount + 1> counts{};
  // The extra element keeps a 0 after a word of full length.
  std::array<std::uint8_t, kBoardSize + 1> word{};
  int length = 0;
  for (const char c : text) {
    const std::uint8_t code = c == '?' ? 0 : LetterCode(static_cast<unsigned char>(c));
    if (code == 0 && c != '?') check.Problem = WordCheckProblem::NotLetters;
    if (check.Problem != WordCheckProblem::None) return check;
    if (length < kBoardSize) word[length] = code;
    // Counts on past the letters stored, so that the length check sees text that is too long.
    ++length;
    ++counts[code];
  }
  if (length < 2 || length > kBoardSize) check.Problem = WordCheckProblem::Length;
  // Comes second, so it replaces a Length problem when both apply.
  if (counts[0] > kMostCheckBlanks) check.Problem = WordCheckProblem::TooManyBlanks;
  if (check.Problem != WordCheckProblem::None) return check;
  check.Pattern = counts[0] > 0;
  if (!check.Pattern) {
    check.Found = FindWord(words, word.data());
    return check;
  }
  if (graph.Root() != kNoNode) TLetterWords(graph, counts, check.Words).Walk(graph.Root(), 0);
  // Graph order is alphabet order, so a stable sort by length keeps it within a length.
  std::stable_sort(check.Words.begin(), check.Words.end(),
                   [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  check.Total = check.Words.size();
  if (check.Words.size() > limit) check.Words.resize(limit);
  return check;
}

}  // namespace kem
