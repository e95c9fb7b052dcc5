#include "ai/simulation_player.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

#include "ai/endgame_search.h"
#include "ai/master_player.h"
#include "ai/play_out.h"
#include "rules/game_random.h"

namespace kem {

namespace {

using TClock = std::chrono::steady_clock;

constexpr int kCandidates = 10;
constexpr int kRoundsPerBatch = 4;  // between two looks at who is behind
constexpr int kFirstCut = 12;       // rounds before a candidate may be dropped
constexpr double kCutErrors = 2.0;  // standard errors behind the leader that drop a candidate
constexpr double kOverruleErrors = 1.0;  // standard errors the leader must be ahead of level 6's choice
constexpr int kMostRounds = 2000;   // the survivors are as good as equal by then

// The unseen tiles of the position's seat, one entry per tile.
std::vector<std::uint8_t> UnseenList(const TComputerPosition& position) {
  const TTileCounts counts = UnseenTiles(position);
  std::vector<std::uint8_t> tiles;
  for (int code = 0; code <= kLetterCount; ++code) tiles.insert(tiles.end(), counts[code], static_cast<std::uint8_t>(code));
  return tiles;
}

// The draws come from the position and the round alone (FNV-1a of the position).
std::uint32_t PositionSeed(const TComputerPosition& position) {
  std::uint32_t hash = 2166136261u;
  const auto mix = [&hash](std::uint8_t byte) { hash = (hash ^ byte) * 16777619u; };
  for (const std::uint8_t letter : position.Letters) mix(letter);
  for (const std::uint8_t tile : position.Rack) mix(tile);
  mix(static_cast<std::uint8_t>(position.BagCount));
  return hash;
}

std::vector<std::uint8_t> Shuffled(std::vector<std::uint8_t> tiles, std::uint32_t seed) {
  TGameRandom random{seed};
  for (std::size_t i = tiles.size(); i > 1; --i) {
    std::swap(tiles[i - 1], tiles[random.Random(static_cast<std::uint32_t>(i))]);
  }
  return tiles;
}

// The clock's share as level 6 takes it: an eighth of what is left.
double BudgetOnClock(const TComputerPosition& position, double seconds) {
  const double onClock = position.SecondsLeft > 0 ? position.SecondsLeft / 8.0 : seconds;
  return std::min({seconds, onClock, 1e6});  // 1e6: "never" without overflowing the clock
}

struct TCandidate {
  TTriedMove Tried;
  std::vector<double> Values;  // one per finished round
  double Sum = 0;
  bool Live = true;
};

class TSimulation {
 public:
  TSimulation(const TComputerPosition& position, const TWordGraph& graph, bool disabledWords,
              TScanControl& control, const TSimulationLimits& limits, const TLeaveTable& leaves)
      : position_(position), graph_(graph), disabledWords_(disabledWords), control_(control), limits_(limits),
        leaves_(leaves), seed_(PositionSeed(position)),
        deadline_(TClock::now() + std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(
                                      BudgetOnClock(position, limits.BudgetSeconds)))) {}

  TMoveRecord Choose() {
    if (position_.BagCount == 0) {
      const double budget = limits_.PlayOuts > 0 ? 1e9 : limits_.BudgetSeconds;
      return ChooseMasterMove(position_, graph_, disabledWords_, control_, leaves_, budget);
    }
    TakeCandidates();
    const int most = limits_.PlayOuts > 0 ? limits_.PlayOuts : kMostRounds;
    for (int round = 0; round < most && LiveCount() > 1; round += kRoundsPerBatch) {
      if (!RunRounds(round, std::min(kRoundsPerBatch, most - round))) break;
      DropTheBehind();
    }
    return Chosen().Tried.Move;
  }

 private:
  // Level 6's own move first, then the best others by score and the kept tiles' value.
  void TakeCandidates() {
    const TMoveRecord master = ChooseMasterMove(position_, graph_, disabledWords_, control_, leaves_);
    const std::vector<TFoundMove> moves = ListMoves(position_, graph_, disabledWords_);
    std::vector<std::pair<double, std::size_t>> ranked;
    for (std::size_t i = 0; i < moves.size(); ++i) ranked.push_back({MoveValue(position_, moves[i], leaves_), i});
    const std::size_t kept = std::min<std::size_t>(ranked.size(), kCandidates);
    std::partial_sort(ranked.begin(), ranked.begin() + kept, ranked.end(), std::greater<>());
    const auto found = std::find_if(moves.begin(), moves.end(), [&](const TFoundMove& m) {
      return FoundMoveRecord(position_, m) == master;
    });
    candidates_.push_back({TryMove(position_, master, found == moves.end() ? 0 : found->Score), {}, 0, true});
    for (std::size_t i = 0; i < kept && candidates_.size() < kCandidates; ++i) {
      const TMoveRecord record = FoundMoveRecord(position_, moves[ranked[i].second]);
      if (record != master) candidates_.push_back({TryMove(position_, record, moves[ranked[i].second].Score), {}, 0, true});
    }
    unseen_ = UnseenList(position_);
    const int onRacks = static_cast<int>(unseen_.size()) - position_.BagCount;
    opponentTiles_ = std::clamp(onRacks, 0, static_cast<int>(kRackSize));
  }

  bool Halted() {
    if (halted_) return true;
    const bool late = limits_.PlayOuts == 0 && TClock::now() >= deadline_;
    if (late || control_.StopRequested()) halted_ = true;
    return halted_;
  }

  // Rounds `first`.. of every live candidate, shared out between two threads; false when
  // time or a stop cut them short (an unfinished round counts for none).
  bool RunRounds(int first, int count) {
    std::vector<std::size_t> live;
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
      if (candidates_[i].Live) live.push_back(i);
    }
    const std::size_t tasks = static_cast<std::size_t>(count) * live.size();
    std::vector<double> values(tasks, std::numeric_limits<double>::quiet_NaN());
    std::atomic<std::size_t> nextTask{0};
    const TPlayOutRules rules{graph_, disabledWords_, leaves_, static_cast<std::uint8_t>(position_.Seat == 1 ? 2 : 1),
                              opponentTiles_};
    const auto work = [&](std::vector<TFoundMove>& moves) {
      std::vector<std::uint8_t> draw;
      int drawn = -1;
      for (std::size_t t = nextTask++; t < tasks && !Halted(); t = nextTask++) {
        const int round = first + static_cast<int>(t / live.size());
        if (round != drawn) draw = Shuffled(unseen_, seed_ ^ (static_cast<std::uint32_t>(round) * 2654435761u));
        drawn = round;
        values[t] = PlayOut(rules, candidates_[live[t % live.size()]].Tried, draw, moves);
      }
    };
    {
      const std::jthread helper(work, std::ref(buffers_[1]));
      work(buffers_[0]);
    }
    return KeepWholeRounds(live, values);
  }

  bool KeepWholeRounds(const std::vector<std::size_t>& live, const std::vector<double>& values) {
    for (std::size_t start = 0; start < values.size(); start += live.size()) {
      if (std::any_of(values.begin() + start, values.begin() + start + live.size(), [](double v) { return std::isnan(v); })) {
        return false;
      }
      for (std::size_t i = 0; i < live.size(); ++i) {
        TCandidate& candidate = candidates_[live[i]];
        candidate.Values.push_back(values[start + i]);
        candidate.Sum += values[start + i];
      }
    }
    return true;
  }

  // Drops each live candidate whose mean difference from the leader, round by round on
  // the same draws, stays below zero by more than kCutErrors standard errors.
  void DropTheBehind() {
    const TCandidate& leader = Leader();
    if (leader.Values.size() < kFirstCut) return;
    for (TCandidate& candidate : candidates_) {
      if (candidate.Live && &candidate != &leader) candidate.Live = Behind(candidate, leader) < kCutErrors;
    }
  }

  // Level 6's choice stays unless it was dropped, or the leader is ahead of it by more
  // than kOverruleErrors standard errors after kFirstCut rounds: a few rounds are too
  // noisy to overrule it.
  const TCandidate& Chosen() const {
    const TCandidate& leader = Leader();
    const TCandidate& master = candidates_.front();
    if (!master.Live) return leader;
    return leader.Values.size() >= kFirstCut && Behind(master, leader) > kOverruleErrors ? leader : master;
  }

  // How many standard errors `candidate` is behind `leader` on the rounds both played
  // (negative: ahead).
  static double Behind(const TCandidate& candidate, const TCandidate& leader) {
    const std::size_t rounds = leader.Values.size();
    double sum = 0;
    double squares = 0;
    for (std::size_t r = 0; r < rounds; ++r) {
      const double d = leader.Values[r] - candidate.Values[r];
      sum += d;
      squares += d * d;
    }
    const double n = static_cast<double>(rounds);
    const double mean = sum / n;
    const double error = std::sqrt(std::max(0.0, squares / n - mean * mean) / n);
    return error > 0 ? mean / error : std::copysign(mean == 0 ? 0.0 : 1e9, mean);
  }

  // The live candidate of the highest sum (all live ones have played the same rounds);
  // of equals, the one level 6 ranks first.
  const TCandidate& Leader() const {
    const TCandidate* best = nullptr;
    for (const TCandidate& candidate : candidates_) {
      if (candidate.Live && (best == nullptr || candidate.Sum > best->Sum)) best = &candidate;
    }
    return *best;
  }

  int LiveCount() const {
    return static_cast<int>(std::count_if(candidates_.begin(), candidates_.end(), [](const TCandidate& c) { return c.Live; }));
  }

  const TComputerPosition& position_;
  const TWordGraph& graph_;
  const bool disabledWords_;
  TScanControl& control_;
  const TSimulationLimits limits_;
  const TLeaveTable& leaves_;
  const std::uint32_t seed_;
  const TClock::time_point deadline_;
  std::vector<TCandidate> candidates_;
  std::vector<std::uint8_t> unseen_;
  int opponentTiles_ = kRackSize;
  std::atomic<bool> halted_{false};
  std::vector<TFoundMove> buffers_[2];  // one per thread
};

}  // namespace

TMoveRecord ChooseSimulationMove(const TComputerPosition& position, const TWordGraph& graph, bool disabledWords,
                                 TScanControl& control, const TSimulationLimits& limits, const TLeaveTable& leaves) {
  return TSimulation(position, graph, disabledWords, control, limits, leaves).Choose();
}

}  // namespace kem
