/*
 * Filters a word list down to game words by looking each one up in a morphological automaton.
 * GameConvert reads the automaton, boils it down to a sorted table of forms with their analysis
 * bits, and then has JudgeGameWord decide on every input word from its text and those bits. Kept
 * words go to the output file, the others to an optional list with their reasons, and a summary to
 * stdout. The helpers report failure through an error string or an empty optional, which
 * GameConvert turns into a message and exit code 1.
 */
#include "tools/dict_game.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "dictionary/game_word_filter.h"
#include "dictionary/morph_automaton.h"
#include "dictionary/morph_entry.h"
#include "dictionary/zip_entry.h"
#include "text/cp1250.h"
#include "tools/word_list.h"

namespace kem::tool {
namespace {

constexpr const char kJarEntry[] = "morfologik/stemming/polish/polish.dict";
constexpr const char kInstalledJar[] = "/usr/share/java/morfologik-polish.jar";
// Where the set-up unpacks the package beside kem-tool when it is not installed.
constexpr const char kUnpackedJar[] = "morfologik/usr/share/java/morfologik-polish.jar";

using TForm = std::pair<TKey, std::uint8_t>;  // a game-shaped form and its analysis bits

int Fail(const std::string& what) {
  std::fprintf(stderr, "kem-tool dict convert --game: %s\n", what.c_str());
  return 1;
}

// The installed jar wins when it exists. Its path is also the answer when the check fails or the
// program's own link cannot be read, since the unpacked copy is found only relative to the
// executable's folder.
std::string DefaultMorphPath() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::filesystem::path unpacked = exe.parent_path() / kUnpackedJar;
  if (std::filesystem::exists(kInstalledJar, error) || error || exe.empty()) return kInstalledJar;
  return unpacked.string();
}

// The automaton from a jar, or from its polish.dict taken out of the jar.
std::optional<TMorphAutomaton> ReadMorph(const std::string& path, std::string& error) {
  const std::optional<std::string> file = ReadFile(path.c_str());
  if (!file) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  // A bare automaton is recognised by its first four bytes, a backslash and "fsa", whatever the
  // file is called; everything else is opened as a jar.
  if (file->starts_with("\\fsa")) {
    bytes.assign(file->begin(), file->end());
  } else {
    TZipEntry entry = ReadZipEntry(*file, kJarEntry, TMorphAutomaton::kMaxBytes);
    if (!entry.Found) {
      error = path + ": " + entry.Error;
      return std::nullopt;
    }
    bytes = std::move(entry.Bytes);
  }
  std::optional<TMorphAutomaton> automaton = TMorphAutomaton::Read(std::move(bytes), error);
  if (!automaton) error = path + ": " + error;
  return automaton;
}

// The game-shaped forms the automaton knows, sorted, one entry a form with the OR of
// its analyses. Counts the entries whose lemma cannot be decoded.
std::vector<TForm> KnownForms(const TMorphAutomaton& automaton, std::size_t& malformed) {
  std::vector<TForm> forms;
  malformed = 0;
  automaton.ForEach([&](std::string_view text) {
    const std::optional<TMorphEntry> entry = SplitMorphEntry(text);
    // Letters of the alphabet take at most two bytes in UTF-8, so a longer form has more than
    // kMaxLetters letters and is skipped before any conversion. Only an entry that cannot be split
    // counts as malformed here, not one that is merely too long.
    if (!entry || entry->Form.size() > 2 * kMaxLetters) {
      malformed += entry ? 0 : 1;
      return;
    }
    const std::optional<TKey> key = GameWord(Utf8ToCp1250(entry->Form));
    // Leaving before the lemma is decoded means that a bad lemma is counted only for game-shaped
    // forms.
    if (!key) return;
    const std::optional<std::string> lemma = DecodePrefixLemma(entry->Form, entry->EncodedLemma);
    if (!lemma) {
      ++malformed;
      return;
    }
    forms.emplace_back(*key, ClassifyAnalysis(entry->Form, *lemma, entry->Tags));
  });
  // Sorting brings equal forms together, so comparing with the last merged entry is enough. A form
  // listed with bits 1 and 4 ends up once, with 5.
  std::sort(forms.begin(), forms.end());
  std::vector<TForm> merged;
  for (const TForm& form : forms) {
    if (!merged.empty() && merged.back().first == form.first) merged.back().second |= form.second;
    else merged.push_back(form);
  }
  return merged;
}

// Needs the sorted, merged table of KnownForms. Zero is the lowest value the bits can have, so the
// search lands on the word's entry whatever its bits are. A word the automaton does not know gives
// 0.
std::uint8_t AnalysesOf(const std::vector<TForm>& forms, const TKey& word) {
  const auto at = std::lower_bound(forms.begin(), forms.end(), TForm{word, 0});
  return at != forms.end() && at->first == word ? at->second : 0;
}

// The order in which the summary names the reasons.
constexpr std::array kDropReasons = {GameWordVerdict::Abbreviation, GameWordVerdict::ProperName,
                                     GameWordVerdict::UnknownShort, GameWordVerdict::NoVowel};

// "word<TAB>reason" lines in UTF-8, grouped by reason.
std::string DroppedText(const std::vector<std::pair<GameWordVerdict, TKey>>& dropped) {
  std::string text;
  for (const auto& [verdict, key] : dropped) {
    text += Cp1250ToUtf8(KeyText(key)) + '\t' + std::string(VerdictName(verdict)) + '\n';
  }
  return text;
}

}  // namespace

int GameConvert(const TGameConvertOptions& options) {
  const std::string morphPath = options.MorphPath.empty() ? DefaultMorphPath() : options.MorphPath;
  std::string error;
  const std::optional<TMorphAutomaton> automaton = ReadMorph(morphPath, error);
  if (!automaton) return Fail(error);
  const std::optional<std::string> input = ReadFile(options.InPath.c_str());
  if (!input) return Fail("cannot read " + options.InPath);

  std::size_t malformed = 0;
  const std::vector<TForm> forms = KnownForms(*automaton, malformed);
  std::size_t lines = 0;
  const std::vector<TKey> words = GameWords(ToCp1250(*input), lines);
  std::vector<TKey> kept;
  std::vector<std::pair<GameWordVerdict, TKey>> dropped;
  std::size_t addedBack = 0;
  for (const TKey& word : words) {
    const GameWordVerdict verdict = JudgeGameWord(KeyText(word), AnalysesOf(forms, word));
    if (verdict == GameWordVerdict::Kept || verdict == GameWordVerdict::AddedBack) {
      kept.push_back(word);
      // Words added back are counted among the kept ones too, so kept and dropped together make up
      // all the game words.
      addedBack += verdict == GameWordVerdict::AddedBack ? 1 : 0;
    } else {
      dropped.emplace_back(verdict, word);
    }
  }
  // Groups the words by the verdict's enum value; a stable sort keeps the order of the word list
  // within each group.
  std::stable_sort(dropped.begin(), dropped.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });

  // The dictionary is written first, so a failure on the dropped list still leaves a complete
  // output file behind, though the exit code is 1.
  if (!WriteFile(options.OutPath.c_str(), DictionaryText(kept))) return Fail("cannot write " + options.OutPath);
  if (!options.DroppedPath.empty() && !WriteFile(options.DroppedPath.c_str(), DroppedText(dropped))) {
    return Fail("cannot write " + options.DroppedPath);
  }
  std::printf("Morphological dictionary %s: %llu entries, %zu game-shaped forms, %zu unreadable.\n",
              morphPath.c_str(), static_cast<unsigned long long>(automaton->Count()), forms.size(), malformed);
  std::printf("Read %zu lines, %zu game words; kept %zu (%zu added back), dropped %zu:", lines, words.size(),
              kept.size(), addedBack, dropped.size());
  for (const GameWordVerdict reason : kDropReasons) {
    const auto count = std::count_if(dropped.begin(), dropped.end(), [&](const auto& d) { return d.first == reason; });
    std::printf(" %s %zu", VerdictName(reason).data(), static_cast<std::size_t>(count));
  }
  std::printf(".\n");
  return 0;
}

}  // namespace kem::tool
