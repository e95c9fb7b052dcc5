// bench_endgame_search [GAMES] [SEED] [MS] [DIR]: the exact end-game search on the end
// games of self-play (level 5 in both seats, the full list named by KEM_DICTIONARY,
// game i dealt from SEED + i), each searched for at most MS milliseconds of this
// thread's CPU time (default 2000), which the other work of a shared machine does not
// shorten: every turn with the bag empty, and "7 v 7" at the last turn before the bag
// runs out with both racks full, the bag's few tiles left out of the game. One line
// per position (both racks' tiles, exact or not, depth, nodes, CPU and wall
// milliseconds, value), then per class of racks the share solved exactly and the
// median and 90th percentile CPU times and nodes. With DIR each end game with the bag
// really empty is also written there as a POSITION file for kem-tool best and endgame.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "ai/endgame_search.h"
#include "bench/bench_support.h"
#include "tests/position_text.h"
#include "tests/self_play_boards.h"
#include "tools/cpu_time.h"

namespace kem::bench {
namespace {

struct TEndGame {
  TComputerPosition Position;
  TTileCounts Opponent{};
  bool BagLeftOut = false;
};

// Stops the search after `ms` of this thread's CPU time.
class TCpuBudget final : public TScanControl {
 public:
  explicit TCpuBudget(double ms) : end_(ThreadCpuMs() + ms) {}
  bool StopRequested() override { return ThreadCpuMs() >= end_; }

 private:
  const double end_;
};

void Refill(TRack& rack, std::vector<std::uint8_t>& bag) {
  for (std::uint8_t& tile : rack) {
    if (tile == kNoTile && !bag.empty()) {
      tile = bag.back();
      bag.pop_back();
    }
  }
}

// The positions of one game's turns with the bag empty; a seat that cannot lay passes.
std::vector<TEndGame> PlayGame(const TWordGraph& graph, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> bag;
  for (std::uint8_t code = 0; code <= kLetterCount; ++code) bag.insert(bag.end(), TileCount(code), code);
  std::shuffle(bag.begin(), bag.end(), random);
  TComputerPosition board = test::EmptyPosition();
  std::array<TRack, 2> racks{};
  for (TRack& rack : racks) {
    rack.fill(kNoTile);
    Refill(rack, bag);
  }
  std::array<int, 2> passes{};
  std::vector<TEndGame> endGames;
  bool sevenTaken = false;
  TRunToEnd control;
  for (int seat = 0; passes[0] < 2 || passes[1] < 2; seat = 1 - seat) {
    TComputerPosition position = board;
    position.Rack = racks[seat];
    position.Seat = static_cast<std::uint8_t>(seat + 1);
    position.BagCount = static_cast<std::int32_t>(bag.size());
    const bool full = TileTotal(RackCounts(racks[0])) == kRackSize && TileTotal(RackCounts(racks[1])) == kRackSize;
    if (bag.empty() || (full && bag.size() <= kRackSize && !sevenTaken)) {
      sevenTaken = sevenTaken || !bag.empty();
      endGames.push_back({position, RackCounts(racks[1 - seat]), !bag.empty()});
      endGames.back().Position.BagCount = 0;
    }
    if (!test::ApplyLayingMove(position, ChooseComputerMove(position, FullDictionary(), &graph, 4, true, control))) {
      ++passes[seat];
      continue;
    }
    passes[seat] = 0;
    board = position;
    racks[seat] = position.Rack;
    Refill(racks[seat], bag);
    if (bag.empty() && TileTotal(RackCounts(racks[seat])) == 0) break;
  }
  return endGames;
}

const char* ClassOf(int mover, int opponent) {
  if (mover == 7 && opponent == 7) return "7 v 7";
  const int total = mover + opponent;
  return total <= 6 ? "2-6 tiles" : total <= 9 ? "7-9 tiles" : "10-13 tiles";
}

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

struct TSolve {
  const char* Class = "";
  bool Exact = false;
  double CpuMs = 0;
  double Nodes = 0;
};

void Summary(const std::vector<TSolve>& solves) {
  for (const char* name : {"2-6 tiles", "7-9 tiles", "10-13 tiles", "7 v 7"}) {
    std::vector<double> ms;
    std::vector<double> nodes;
    int solved = 0;
    for (const TSolve& s : solves) {
      if (std::string(s.Class) != name) continue;
      ms.push_back(s.CpuMs);
      nodes.push_back(s.Nodes);
      solved += s.Exact;
    }
    if (ms.empty()) continue;
    std::printf("%-12s positions %3zu  exact %3d (%.0f %%)  cpu ms median %.0f p90 %.0f  nodes median %.0f "
                "p90 %.0f\n",
                name, ms.size(), solved, 100.0 * solved / static_cast<double>(ms.size()), Percentile(ms, 0.5),
                Percentile(ms, 0.9), Percentile(nodes, 0.5), Percentile(nodes, 0.9));
  }
}

}  // namespace
}  // namespace kem::bench

int main(int argc, char** argv) {
  using namespace kem;
  const int games = argc > 1 ? std::atoi(argv[1]) : 20;
  const auto seed = static_cast<std::uint32_t>(argc > 2 ? std::atol(argv[2]) : 1);
  const int ms = argc > 3 ? std::atoi(argv[3]) : 2000;
  const std::string folder = argc > 4 ? argv[4] : "";
  const TWordGraph& graph = bench::FullGraph();
  if (graph.Nodes().empty()) return 1;
  std::vector<bench::TSolve> solves;
  std::printf("game ply mover opponent bag_left_out exact depth nodes cpu_ms wall_ms value\n");
  for (int game = 0; game < games; ++game) {
    const std::vector<bench::TEndGame> endGames = bench::PlayGame(graph, seed + static_cast<std::uint32_t>(game));
    for (std::size_t ply = 0; ply < endGames.size(); ++ply) {
      const bench::TEndGame& e = endGames[ply];
      const int mover = TileTotal(RackCounts(e.Position.Rack));
      const int opponent = TileTotal(e.Opponent);
      if (!folder.empty() && !e.BagLeftOut) {
        std::ofstream(folder + "/g" + std::to_string(seed + game) + "-p" + std::to_string(ply) + "-" +
                      std::to_string(mover) + "v" + std::to_string(opponent) + ".txt")
            << test::PositionText(e.Position);
      }
      bench::TCpuBudget control(ms);
      const double wall = MonotonicMs();
      const double cpu = ThreadCpuMs();
      const TEndGameResult result = SearchEndGame(e.Position, e.Opponent, graph, true, control);
      const double cpuMs = ThreadCpuMs() - cpu;
      const double wallMs = MonotonicMs() - wall;
      std::printf("%4d %3zu %d %d %d %d %2d %9lld %8.0f %8.0f %4d\n", game, ply, mover, opponent, e.BagLeftOut, result.Exact,
                  result.Depth, static_cast<long long>(result.Nodes), cpuMs, wallMs, result.Value);
      std::fflush(stdout);
      solves.push_back({bench::ClassOf(mover, opponent), result.Exact, cpuMs, static_cast<double>(result.Nodes)});
    }
  }
  bench::Summary(solves);
  return 0;
}
