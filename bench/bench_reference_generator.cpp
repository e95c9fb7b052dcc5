// Time per move of the reference move generator on the full dictionary, on an empty
// board and a mid-game board, with 0, 1 and 2 blanks on the rack, at levels 1, 3, 5.
//
// The dictionary is the converted word list: KEM_DICTIONARY names it, else
// "slowa-win.txt" in the current folder (`kem-tool dict convert
// /usr/share/dict/polish slowa-win.txt` makes it). Without it every case is skipped.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "ai/computer_turn.h"
#include "ai/reference_generator.h"
#include "bench/bench_support.h"
#include "dictionary/load_dictionary.h"
#include "text/cp1250.h"

namespace kem {
namespace {

using bench::FullDictionary;

// Board rows y = 0..14 as text; '.' an empty field.
constexpr const char* kMidGame[kBoardSize] = {
    "...............", "...............", "...............", "...............",
    "............l..", ".........ryba..", "......d..a..s..", ".....kotek.....",
    "......m........", "......a........", "......t..pies..", "...............",
    "...............", "...............", "..............."};

TComputerPosition Position(bool midGame, std::string_view rackUtf8) {
  TComputerPosition position;
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) {
      const char c = midGame ? kMidGame[y][x] : '.';
      position.Letters[FieldIndex(x, y)] = c == '.' ? 0 : LetterCode(static_cast<unsigned char>(c));
      position.FieldKinds[FieldIndex(x, y)] = c == '.' ? LayoutFieldKind(x, y)
                                                         : std::uint8_t{kFieldLetterTile};
    }
  }
  position.Rack.fill(kNoTile);
  int slot = 0;
  for (unsigned char byte : Utf8ToCp1250(rackUtf8)) {
    position.Rack[slot++] = byte == '?' ? kBlank : LetterCode(byte);
  }
  position.BagCount = 50;
  return position;
}

void ReferenceMove(benchmark::State& state, bool midGame, std::string_view rack, int level) {
  const TWordStore& words = FullDictionary();
  if (words.Count == 0) {
    state.SkipWithError("no dictionary: set KEM_DICTIONARY");
    return;
  }
  const TComputerPosition position = Position(midGame, rack);
  TRunToEnd control;
  for (auto _ : state) {
    TMoveRecord move = FallbackMove(position);
    ReferenceBoardScan(position, words, true, LevelLimits(static_cast<std::uint8_t>(level - 1)), control, move);
    benchmark::DoNotOptimize(move);
  }
}

const struct {
  const char* name;
  const char* rack;
} kRacks[] = {{"0 blanks", "kaeinrz"}, {"1 blank", "kaeinr?"}, {"2 blanks", "kaein??"}};

int RegisterAll() {
  for (const bool midGame : {false, true}) {
    for (const auto& rack : kRacks) {
      for (const int level : {1, 3, 5}) {
        const std::string name = std::string(midGame ? "mid-game" : "empty board") + ", " +
                                 rack.name + ", level " + std::to_string(level);
        benchmark::RegisterBenchmark(name.c_str(), ReferenceMove, midGame, std::string_view(rack.rack), level)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
      }
    }
  }
  return 0;
}

const int kRegistered = RegisterAll();

}  // namespace
}  // namespace kem

BENCHMARK_MAIN();
