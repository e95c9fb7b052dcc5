#include "ai/master_player.h"

#include <algorithm>
#include <bitset>
#include <chrono>
#include <vector>

#include "ai/all_moves.h"
#include "ai/endgame_search.h"
#include "rules/move_evaluation.h"

namespace kem {

namespace {

using TClock = std::chrono::steady_clock;

constexpr double kExchangeCost = 2.0;  // one of the few exchanges spent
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
    TMoveRecord best = ExchangeRecord(0);  // a pass, when nothing else may be played
    double bestEquity = -1e9;
    for (const TFoundMove& move : moves) {
      const double equity = MoveEquity(move);
      if (equity > bestEquity) {
        bestEquity = equity;
        best = FoundMoveRecord(position_, move);
      }
    }
    ConsiderExchanges(bestEquity, best);
    return best;
  }

  // The exact search's first move, or its deepest finished line's when time runs out.
  TMoveRecord ChooseEndGame(const TTileCounts& opponent) {
    if (control_.StopRequested()) return FallbackMove(position_);
    const TEndGameResult result = SearchEndGame(position_, opponent, graph_, disabledWords_, control_, deadline_);
    const bool lays = !result.Line.empty() && result.Line.front().Tiles != 0;
    return lays ? FoundMoveRecord(position_, result.Line.front()) : FallbackMove(position_);
  }

 private:
  static TClock::time_point Deadline(const TComputerPosition& position, double seconds) {
    if (position.SecondsLeft > 0) seconds = std::min(seconds, position.SecondsLeft / 8.0);
    seconds = std::min(seconds, 1e6);  // "never" without overflowing the clock
    return TClock::now() + std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(seconds));
  }

  // The leave counts less as the bag runs out: fewer draws follow it.
  double LeaveWeight() const { return std::min(1.0, position_.BagCount / 14.0); }

  double MoveEquity(const TFoundMove& move) const {
    return move.Score + LeaveWeight() * LeaveValue(leaves_, KeptAfter(rack_, move)) - OpenedPenalty(position_, move);
  }

  // Every set of lettered tiles that may go back; blanks always stay.
  void ConsiderExchanges(double& bestEquity, TMoveRecord& best) const {
    if (position_.BagCount < kExchangeMinBag || position_.ExchangesLeft == 0) return;
    for (int mask = 1; mask < (1 << kRackSize); ++mask) {
      TTileCounts kept = rack_;
      bool allowed = true;
      for (int i = 0; i < kRackSize && allowed; ++i) {
        if (!(mask >> i & 1)) continue;
        const std::uint8_t tile = position_.Rack[i];
        allowed = tile != kNoTile && tile != kBlank;
        if (allowed) --kept[tile];
      }
      if (!allowed) continue;
      const double equity = LeaveValue(leaves_, kept) - kExchangeCost;
      if (equity > bestEquity) {
        bestEquity = equity;
        best = ExchangeRecord(mask);
      }
    }
  }

  TMoveRecord ExchangeRecord(int mask) const {
    TMoveRecord record = FallbackMove(position_);
    for (int i = 0; i < kRackSize; ++i) {
      if (record.Slots[i].State != kSlotEmpty) record.Slots[i].State = (mask >> i & 1) ? kSlotExchange : kSlotInRack;
    }
    return record;
  }

  const TComputerPosition& position_;
  const TWordGraph& graph_;
  const bool disabledWords_;
  TScanControl& control_;
  const TLeaveTable& leaves_;
  const TTileCounts rack_;
  const TClock::time_point deadline_;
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

}  // namespace kem
