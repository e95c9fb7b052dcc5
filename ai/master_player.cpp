#include "ai/master_player.h"

#include <algorithm>
#include <bitset>
#include <chrono>
#include <vector>

#include "ai/all_moves.h"
#include "rules/game_random.h"
#include "ai/endgame_search.h"
#include "rules/move_evaluation.h"

namespace kem {

namespace {

using TClock = std::chrono::steady_clock;

constexpr double kExchangeCost = 2.0;  // one of the few exchanges spent
// With this few tiles in the bag the tiles to come are known well enough to look ahead.
constexpr int kLookAheadBag = 7;
constexpr int kLookAheadCandidates = 8;
constexpr int kLookAheadDraws = 16;  // orders of the unseen tiles, from a fixed seed
constexpr std::uint32_t kLookAheadSeed = 0x4B454D36u;
// What a premium word field newly next to a tile gives away, on average.
constexpr double kOpenedTripleWord = 6.0;
constexpr double kOpenedDoubleWord = 2.0;

// The empty fields a laying move fills, in line order.
std::vector<int> NewFields(const TBoard& letters, const TFoundMove& move) {
  std::vector<int> fields;
  int x = move.X;
  int y = move.Y;
  while (static_cast<int>(fields.size()) < move.Tiles && x < kBoardSize && y < kBoardSize) {
    if (letters[FieldIndex(x, y)] == 0) fields.push_back(FieldIndex(x, y));
    (move.AlongRow ? x : y) += 1;
  }
  return fields;
}

bool TouchesTile(const TBoard& letters, int x, int y) {
  const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (const auto& s : steps) {
    const int nx = x + s[0];
    const int ny = y + s[1];
    if (nx >= 0 && ny >= 0 && nx < kBoardSize && ny < kBoardSize && letters[FieldIndex(nx, ny)] != 0) return true;
  }
  return false;
}

// The board after `move`, field kinds included, as the opponent would see it.
void LayMove(TComputerPosition& position, const TFoundMove& move) {
  const std::vector<int> fields = NewFields(position.Letters, move);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    position.Letters[fields[i]] = move.Letters[i];
    position.FieldKinds[fields[i]] = (move.BlankMask >> i & 1) ? kFieldBlankTile : kFieldLetterTile;
  }
}

// Premium word fields that no tile touched before the move and one touches after it.
double OpenedPenalty(const TComputerPosition& position, const TFoundMove& move) {
  TComputerPosition after = position;
  LayMove(after, move);
  std::bitset<kBoardCells> seen;
  double penalty = 0;
  for (const int field : NewFields(position.Letters, move)) {
    const int x = field / kBoardSize;
    const int y = field % kBoardSize;
    const int around[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
    for (const auto& n : around) {
      if (n[0] < 0 || n[1] < 0 || n[0] >= kBoardSize || n[1] >= kBoardSize) continue;
      const int cell = FieldIndex(n[0], n[1]);
      if (seen[cell] || after.Letters[cell] != 0 || TouchesTile(position.Letters, n[0], n[1])) continue;
      seen[cell] = true;
      if (position.FieldKinds[cell] == kFieldTripleWord) penalty += kOpenedTripleWord;
      if (position.FieldKinds[cell] == kFieldDoubleWord) penalty += kOpenedDoubleWord;
    }
  }
  return penalty;
}

TTileCounts KeptAfter(const TTileCounts& rack, const TFoundMove& move) {
  TTileCounts kept = rack;
  for (int i = 0; i < move.Tiles; ++i) --kept[(move.BlankMask >> i & 1) ? kBlank : move.Letters[i]];
  return kept;
}

// One order of the unseen tiles: our draw first, then the other rack, then the bag.
struct TDraw {
  std::vector<std::uint8_t> Tiles;
  double Weight = 1;
};

// With one tile in the bag, each tile that may be it, weighed by its copies; with more,
// kLookAheadDraws shuffles, the same for the same tiles.
std::vector<TDraw> Draws(const TTileCounts& unseen, int bagCount) {
  std::vector<std::uint8_t> tiles;
  for (int code = 0; code <= kLetterCount; ++code) {
    tiles.insert(tiles.end(), unseen[code], static_cast<std::uint8_t>(code));
  }
  std::vector<TDraw> draws;
  if (bagCount == 1) {
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      if (i > 0 && tiles[i] == tiles[i - 1]) continue;
      TDraw draw{tiles, static_cast<double>(unseen[tiles[i]])};
      std::swap(draw.Tiles[0], draw.Tiles[i]);
      draws.push_back(std::move(draw));
    }
    return draws;
  }
  TGameRandom random{kLookAheadSeed};
  for (int n = 0; n < kLookAheadDraws; ++n) {
    for (std::size_t i = tiles.size(); i > 1; --i) {
      std::swap(tiles[i - 1], tiles[random.Random(static_cast<std::uint32_t>(i))]);
    }
    draws.push_back({tiles, 1});
  }
  return draws;
}

// What the tiles count against their holder when the other seat goes out.
int TilesValue(const TTileCounts& counts) {
  int value = 0;
  for (int code = 0; code <= kLetterCount; ++code) value += counts[code] * detail::kValue[code];
  return value;
}

// A laying move or an exchange of level 6's list, with its equity.
struct TRanked {
  const TFoundMove* Move = nullptr;  // none for an exchange
  int ExchangeMask = 0;
  double Equity = 0;
  std::size_t Order = 0;  // equal equities keep the list's order
};

bool Ahead(const TRanked& a, const TRanked& b) {
  return a.Equity != b.Equity ? a.Equity > b.Equity : a.Order < b.Order;
}

class TMasterSearch {
 public:
  TMasterSearch(const TComputerPosition& position, const TWordGraph& graph, bool disabledWords,
                TScanControl& control, const TLeaveTable& leaves, double budgetSeconds)
      : position_(position), graph_(graph), disabledWords_(disabledWords), control_(control), leaves_(leaves),
        rack_(RackCounts(position.Rack)), deadline_(Deadline(position, budgetSeconds)) {}

  TMoveRecord Choose() {
    const TTileCounts unseen = UnseenTiles(position_);
    if (position_.BagCount == 0 && TileTotal(unseen) <= kRackSize) return ChooseEndGame(unseen);
    if (control_.StopRequested()) return FallbackMove(position_);
    const std::vector<TFoundMove> moves = ListMoves(position_, graph_, disabledWords_);
    const bool lookAhead = position_.BagCount > 0 && position_.BagCount <= kLookAheadBag;
    const std::vector<TRanked> ranked = Ranked(moves, lookAhead ? kLookAheadCandidates : 1);
    if (ranked.empty()) return ExchangeRecord(0);  // a pass, when nothing else may be played
    return Record(lookAhead ? LookAhead(ranked, unseen) : ranked.front());
  }

  std::vector<TMasterCandidate> Candidates(int count) {
    if (control_.StopRequested()) return {};
    const std::vector<TFoundMove> moves = ListMoves(position_, graph_, disabledWords_);
    std::vector<TMasterCandidate> candidates;
    for (const TRanked& r : Ranked(moves, count)) {
      candidates.push_back({Record(r), r.Move != nullptr ? r.Move->Score : 0, r.Equity});
    }
    return candidates;
  }

  // The exact search's first move, or its deepest finished line's when time runs out.
  TMoveRecord ChooseEndGame(const TTileCounts& opponent) {
    if (control_.StopRequested()) return FallbackMove(position_);
    const TPassesInRow passes{position_.OwnPasses, position_.OtherPasses};
    const TEndGameResult result =
        SearchEndGame(position_, opponent, graph_, disabledWords_, control_, deadline_, passes);
    const bool lays = !result.Line.empty() && result.Line.front().Tiles != 0;
    return lays ? FoundMoveRecord(position_, result.Line.front()) : FallbackMove(position_);
  }

 private:
  static TClock::time_point Deadline(const TComputerPosition& position, double seconds) {
    if (position.SecondsLeft > 0) seconds = std::min(seconds, position.SecondsLeft / 8.0);
    seconds = std::min(seconds, 1e6);  // "never" without overflowing the clock
    return TClock::now() + std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(seconds));
  }

  double MoveEquity(const TFoundMove& move) const {
    return MoveValue(move.Score, KeptAfter(rack_, move), position_.BagCount, leaves_) - OpenedPenalty(position_, move);
  }

  // The `count` best of the moves and of the exchanges, by equity.
  std::vector<TRanked> Ranked(const std::vector<TFoundMove>& moves, int count) const {
    std::vector<TRanked> ranked;
    ranked.reserve(moves.size());
    for (const TFoundMove& move : moves) ranked.push_back({&move, 0, MoveEquity(move), ranked.size()});
    AddExchanges(ranked);
    const std::size_t kept = std::min(ranked.size(), static_cast<std::size_t>(std::max(count, 0)));
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(kept), ranked.end(), Ahead);
    ranked.resize(kept);
    return ranked;
  }

  // Every set of lettered tiles that may go back, one for each leave; blanks always stay.
  void AddExchanges(std::vector<TRanked>& ranked) const {
    if (position_.BagCount < kExchangeMinBag || position_.ExchangesLeft == 0) return;
    std::vector<TTileCounts> leaves;
    for (int mask = 1; mask < (1 << kRackSize); ++mask) {
      TTileCounts kept = rack_;
      bool allowed = true;
      for (int i = 0; i < kRackSize && allowed; ++i) {
        if (!(mask >> i & 1)) continue;
        const std::uint8_t tile = position_.Rack[i];
        allowed = tile != kNoTile && tile != kBlank;
        if (allowed) --kept[tile];
      }
      if (!allowed || std::find(leaves.begin(), leaves.end(), kept) != leaves.end()) continue;
      leaves.push_back(kept);
      ranked.push_back({nullptr, mask, LeaveValue(leaves_, kept) - kExchangeCost, ranked.size()});
    }
  }

  TMoveRecord Record(const TRanked& ranked) const {
    return ranked.Move != nullptr ? FoundMoveRecord(position_, *ranked.Move) : ExchangeRecord(ranked.ExchangeMask);
  }

  TMoveRecord ExchangeRecord(int mask) const {
    TMoveRecord record = FallbackMove(position_);
    for (int i = 0; i < kRackSize; ++i) {
      if (record.Slots[i].State != kSlotEmpty) record.Slots[i].State = (mask >> i & 1) ? kSlotExchange : kSlotInRack;
    }
    return record;
  }

  bool TimeLeft() { return TClock::now() < deadline_ && !control_.StopRequested(); }

  // With 1..7 tiles in the bag the unseen tiles are the bag and the other rack: the
  // laying candidates are weighed again by what follows them over the draws, and the
  // best is played. Each candidate after the first is weighed only while time is left.
  const TRanked& LookAhead(const std::vector<TRanked>& ranked, const TTileCounts& unseen) {
    if (ranked.front().Move == nullptr) return ranked.front();
    const std::vector<TDraw> draws = Draws(unseen, position_.BagCount);
    const TRanked* best = &ranked.front();
    double bestValue = -1e9;
    for (const TRanked& candidate : ranked) {
      if (candidate.Move == nullptr) continue;
      if (candidate.Order != best->Order && !TimeLeft()) break;
      const double value = FollowedUp(*candidate.Move, draws);
      if (value > bestValue) {
        bestValue = value;
        best = &candidate;
      }
    }
    return *best;
  }

  // The move's score, less the opponent's best reply, plus our best move after it.
  double FollowedUp(const TFoundMove& move, const std::vector<TDraw>& draws) {
    TComputerPosition after = position_;
    LayMove(after, move);
    const TTileCounts kept = KeptAfter(rack_, move);
    double sum = 0;
    double weights = 0;
    for (const TDraw& draw : draws) {
      sum += draw.Weight * AfterDraw(after, kept, std::min<int>(move.Tiles, position_.BagCount), draw.Tiles);
      weights += draw.Weight;
    }
    return move.Score + (weights > 0 ? sum / weights : 0.0);
  }

  // For one order of the unseen tiles: we draw `drawn` of them, the opponent holds the
  // next ones and answers with its best move by score (going out takes twice our rack),
  // then our best move by score (going out takes twice theirs).
  double AfterDraw(TComputerPosition position, TTileCounts ours, int drawn, const std::vector<std::uint8_t>& order) {
    std::size_t next = 0;
    for (; next < static_cast<std::size_t>(drawn); ++next) ++ours[order[next]];
    const int held = std::min<int>(kRackSize, static_cast<int>(order.size()) - position_.BagCount);
    TTileCounts theirs{};
    for (int n = 0; n < held; ++n) ++theirs[order[next++]];
    int bag = position_.BagCount - drawn;
    position.Rack = RackOfCounts(theirs);
    ListMoves(position, graph_, disabledWords_, 1, ahead_);
    double value = 0;
    if (!ahead_.empty()) {
      const TFoundMove reply = ahead_.front();
      value -= reply.Score;
      if (bag == 0 && reply.Tiles == held) return value - 2.0 * TilesValue(ours);
      LayMove(position, reply);
      theirs = KeptAfter(theirs, reply);
      for (int n = 0; n < reply.Tiles && bag > 0; ++n, --bag) ++theirs[order[next++]];
    }
    position.Rack = RackOfCounts(ours);
    ListMoves(position, graph_, disabledWords_, 1, ahead_);
    if (ahead_.empty()) return value;
    const bool goesOut = bag == 0 && ahead_.front().Tiles == TileTotal(ours);
    return value + ahead_.front().Score + (goesOut ? 2.0 * TilesValue(theirs) : 0.0);
  }

  const TComputerPosition& position_;
  const TWordGraph& graph_;
  const bool disabledWords_;
  TScanControl& control_;
  const TLeaveTable& leaves_;
  const TTileCounts rack_;
  const TClock::time_point deadline_;
  std::vector<TFoundMove> ahead_;
};

}  // namespace

TMoveRecord ChooseEndGameMove(const TComputerPosition& position, const TTileCounts& opponent, const TWordGraph& graph,
                              bool disabledWords, TScanControl& control, double budgetSeconds) {
  return TMasterSearch(position, graph, disabledWords, control, LearnedLeaves(), budgetSeconds).ChooseEndGame(opponent);
}

TMoveRecord ChooseMasterMove(const TComputerPosition& position, const TWordGraph& graph, bool disabledWords,
                             TScanControl& control, const TLeaveTable& leaves, double budgetSeconds) {
  return TMasterSearch(position, graph, disabledWords, control, leaves, budgetSeconds).Choose();
}

std::vector<TMasterCandidate> MasterCandidates(const TComputerPosition& position, const TWordGraph& graph,
                                               bool disabledWords, TScanControl& control, int count,
                                               const TLeaveTable& leaves) {
  return TMasterSearch(position, graph, disabledWords, control, leaves, kMasterBudgetSeconds).Candidates(count);
}

double KeptWeight(std::int32_t bagCount) { return bagCount > 0 ? 1.0 : 0.0; }

double MoveValue(std::int32_t score, const TTileCounts& kept, std::int32_t bagCount, const TLeaveTable& leaves) {
  return score + KeptWeight(bagCount) * LeaveValue(leaves, kept);
}

double MoveValue(const TComputerPosition& position, const TFoundMove& move, const TLeaveTable& leaves) {
  return MoveValue(move.Score, KeptAfter(RackCounts(position.Rack), move), position.BagCount, leaves);
}

}  // namespace kem
