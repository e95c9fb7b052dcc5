// The snapshot a host sends a player who comes back into a network game, after every
// move: making its messages, and putting them together and checking them at the
// receiver, for a long game (120 record lines). Counters: messages and bytes sent.
#include <benchmark/benchmark.h>

#include <string>

#include "net/net_snapshot.h"
#include "rules/game_setup.h"
#include "rules/headless_host.h"

namespace kem {
namespace {

// Ala, the computer and Ola, dealt from seed 9, five tiles laid, a long record.
struct TLongGame {
  TLongGame() {
    for (const char* name : {"Ala", "Ola"}) table.Names.emplace_back().Set(name);
    table.Settings.PlayersCount = 2;
    table.Settings.PlayerController = {2, 1, 3, 0};
    TGameContext ctx = table.Context();
    StartGame(ctx, 9);
    for (int x = 5; x < 10; ++x) {
      const std::uint8_t tile = DrawTile(table.Game);
      table.Game.FieldKinds[FieldIndex(x, 7)] = tile == kBlank ? kFieldBlankTile : kFieldLetterTile;
      table.Game.Letters[FieldIndex(x, 7)] = tile == kBlank ? 1 : tile;
    }
    for (int i = 0; i < 120; ++i) {
      AddRecordLine(table.Record, std::to_string(i) + ". Gracz 1: KOTARA (H8 poziomo) 24 pkt, razem 312");
    }
  }
  TGameSnapshot Snapshot() const {
    return TakeSnapshot(table.Game, table.Record, table.Settings, table.LocalSeats, {true, false, false, false});
  }
  THeadlessGame table;
};

void BM_SnapshotToMessages(benchmark::State& state) {
  const TLongGame game;
  std::size_t messages = 0;
  for (auto _ : state) {
    const std::vector<TWireBytes> sent = EncodeNetSnapshot(game.Snapshot());
    messages = sent.size();
    benchmark::DoNotOptimize(sent.data());
  }
  state.counters["messages"] = static_cast<double>(messages);
  state.counters["bytes"] = static_cast<double>(messages * kNetSnapshotSize);
}
BENCHMARK(BM_SnapshotToMessages)->Unit(benchmark::kMicrosecond);

void BM_MessagesToSnapshot(benchmark::State& state) {
  const TLongGame game;
  const std::vector<TWireBytes> sent = EncodeNetSnapshot(game.Snapshot());
  for (auto _ : state) {
    TSnapshotAssembler assembler;
    std::optional<TGameSnapshot> whole;
    for (const TWireBytes& message : sent) whole = assembler.Feed(message);
    if (!whole) state.SkipWithError("the snapshot did not put together");
    benchmark::DoNotOptimize(whole);
  }
  state.counters["messages"] = static_cast<double>(sent.size());
}
BENCHMARK(BM_MessagesToSnapshot)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kem

BENCHMARK_MAIN();
