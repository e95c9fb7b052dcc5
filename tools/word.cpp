// kem-tool word --dict FILE TEXT [--limit N] [--json]: the player's word check. A word
// is looked up in the dictionary; letters with '?' for blanks list the words they
// make, longest first (at most N, default 100).
#include <cstdio>
#include <string>

#include "dictionary/word_check.h"
#include "text/cp1250.h"
#include "tools/commands.h"
#include "tools/tool_support.h"

namespace kem::tool {
namespace {

constexpr int kBadInput = 2;

// Returns the exit code, so that a caller can report and leave in one statement.
int Fail(const std::string& message) {
  std::fprintf(stderr, "kem-tool word: %s\n", message.c_str());
  return kBadInput;
}

// Each text completes the sentence "expected ..." that WordCommand builds.
const char* ProblemText(WordCheckProblem problem) {
  switch (problem) {
    case WordCheckProblem::NotLetters: return "only the game's letters and '?'";
    case WordCheckProblem::Length: return "2 to 15 letters";
    case WordCheckProblem::TooManyBlanks: return "at most 3 '?'";
    case WordCheckProblem::None: break;
  }
  return "";
}

// Without a pattern the answer is a single yes or no; with one it is the list of words. `text` is
// Windows-1250, as JsonString and Cp1250ToUtf8 both expect.
void PrintCheck(const TWordCheck& check, const std::string& text, bool json) {
  if (!check.Pattern) {
    if (json) {
      std::printf("{\"word\": %s, \"found\": %s}\n", JsonString(text).c_str(), check.Found ? "true" : "false");
    } else {
      std::printf("%s: %s\n", Cp1250ToUtf8(text).c_str(), check.Found ? "yes" : "no");
    }
    return;
  }
  std::string list;
  for (const std::string& word : check.Words) {
    // In JSON the words are joined by commas, with none before the first; in plain text each word
    // ends its own line, so an empty list prints nothing.
    list += json ? (list.empty() ? "" : ", ") + JsonString(word) : Cp1250ToUtf8(word) + "\n";
  }
  if (json) {
    std::printf("{\"letters\": %s, \"total\": %zu, \"words\": [%s]}\n", JsonString(text).c_str(), check.Total,
                list.c_str());
  } else {
    std::fputs(list.c_str(), stdout);
  }
}

}  // namespace

int WordCommand(int argc, char** argv) {
  const auto args = ParseToolArgs(argc, argv, {"--dict", "--limit"}, {"--json"});
  if (!args || args->Positional.size() != 1 || !args->Values.contains("--dict")) {
    return Fail("usage: kem-tool word --dict FILE TEXT [--limit N] [--json]");
  }
  const auto limit = args->Number("--limit", 1, 1000000, 100);
  if (!limit) return kBadInput;
  // The cheap checks of the limit and the encoding come before the dictionary is loaded, so a
  // mistyped command fails at once.
  if (!IsValidUtf8(args->Positional[0])) return Fail("the text is not UTF-8");
  // A '?' means a blank in this command, so the substitute character passed here is '\x7F', which
  // is neither a letter nor a '?'.
  const std::string text = Utf8ToCp1250(args->Positional[0], '\x7F');
  const auto words = LoadToolDictionary(args->Values.find("--dict")->second);
  if (!words) return kBadInput;
  const std::optional<TWordGraph> graph = ToolWordGraph(*words);
  if (!graph) return kBadInput;
  const TWordCheck check = CheckWord(*words, *graph, text, static_cast<std::size_t>(*limit));
  if (check.Problem != WordCheckProblem::None) return Fail(std::string("expected ") + ProblemText(check.Problem));
  PrintCheck(check, text, args->Has("--json"));
  // A word that is not found also ends with 0; the answer is in the output, and the code 2 is kept
  // for input that could not be checked.
  return 0;
}

}  // namespace kem::tool
