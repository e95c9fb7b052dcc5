// The move check on every repaint (preview) and once per submitted move (full).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "rules/move_evaluation.h"

namespace kem {
namespace {

std::uint8_t Code(const char* letter) { return LetterCode(static_cast<unsigned char>(letter[0])); }

// A board with a row word and a column word, and a move of seven tiles along row 9
// that crosses the column word and forms six cross words below the row word.
TGameState MidGame() {
  TGameState game;
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) game.FieldKinds[FieldIndex(x, y)] = LayoutFieldKind(x, y);
  }
  const char* row = "kotara";  // (4..9, 7)
  for (int i = 0; i < 6; ++i) {
    game.Letters[FieldIndex(4 + i, 7)] = Code(row + i);
    game.FieldKinds[FieldIndex(4 + i, 7)] = kFieldLetterTile;
  }
  game.CurrentSeat = 1;
  game.BagCount = 40;
  game.Player(1).ExchangesLeft = 3;
  const char* rack = "aeinors";
  ResetMoveRecord(game.LocalMove, game, 1);
  for (int i = 0; i < kRackSize; ++i) {
    game.Player(1).Rack[i] = Code(rack + i);
    game.LocalMove.Slots[i] = {kSlotOnBoard, static_cast<std::uint8_t>(3 + i), 8};
  }
  return game;
}

TWordStore Words() {
  static const char* const kWords[] = {"aeinors", "ko", "oe", "ti", "an", "ro", "ao", "kotara"};
  TWordStore store;
  std::string text;
  for (const char* w : kWords) {
    for (const char* c = w; *c; ++c) text += static_cast<char>(Code(c));
    text += '\0';
  }
  store.Text = std::make_unique<std::uint8_t[]>(text.size());
  std::memcpy(store.Text.get(), text.data(), text.size());
  store.Words = std::make_unique<const std::uint8_t*[]>(std::size(kWords));
  const std::uint8_t* p = store.Text.get();
  for (std::size_t i = 0; i < std::size(kWords); ++i, p += std::strlen(reinterpret_cast<const char*>(p)) + 1) {
    store.Words[i] = p;
  }
  std::sort(store.Words.get(), store.Words.get() + std::size(kWords),
            [](const std::uint8_t* a, const std::uint8_t* b) { return CompareWords(a, b) < 0; });
  store.Count = static_cast<std::int32_t>(std::size(kWords));
  return store;
}

void BM_PreviewSevenTiles(benchmark::State& state) {
  const TGameState game = MidGame();
  for (auto _ : state) benchmark::DoNotOptimize(PreviewMove(game, game.LocalMove));
}
BENCHMARK(BM_PreviewSevenTiles);

void BM_FullCheckSevenTiles(benchmark::State& state) {
  TGameState game = MidGame();
  const TWordStore words = Words();
  for (auto _ : state) benchmark::DoNotOptimize(EvaluateMove(game, game.LocalMove, words));
}
BENCHMARK(BM_FullCheckSevenTiles);

}  // namespace
}  // namespace kem

BENCHMARK_MAIN();
