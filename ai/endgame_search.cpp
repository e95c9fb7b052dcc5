#include "ai/endgame_search.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace kem {

namespace {

constexpr std::int32_t kInfinity = 1 << 20;
constexpr int kMaxPlies = 96;  // no end game lasts longer: 14 tiles, at most 3 passes before each
constexpr std::int8_t kProvenDepth = 127;
constexpr int kMostTableBits = 20;  // 32 MB
// The move lists kept for positions met again (16 bytes a move); past this they are made anew.
constexpr std::size_t kMostCachedMoves = std::size_t{1} << 21;

enum class TBound : std::uint8_t { Exact, Lower, Upper };

struct TTableEntry {
  std::uint64_t Key = 0;
  TFoundMove Best;  // no tiles: a pass
  std::int32_t Value = 0;
  std::int8_t Depth = -1;  // plies searched below; kProvenDepth: to the end of the game
  TBound Bound = TBound::Exact;
};

// Random keys of everything a position is made of, XORed together.
struct TKeys {
  std::array<std::array<std::uint64_t, 2 * (kLetterCount + 1)>, kBoardCells> Cell{};  // letter * 2 + blank
  std::array<std::array<std::array<std::uint64_t, kRackSize + 1>, kLetterCount + 1>, 2> Rack{};  // mover, other
  std::array<std::array<std::uint64_t, 3>, 3> Passes{};
};

std::uint64_t SplitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

const TKeys& Keys() {
  static const TKeys keys = [] {
    TKeys made;
    std::uint64_t state = 0x4B454D;
    for (auto& cell : made.Cell) std::generate(cell.begin(), cell.end(), [&] { return SplitMix(state); });
    for (auto& side : made.Rack) {
      for (auto& code : side) std::generate(code.begin(), code.end(), [&] { return SplitMix(state); });
    }
    for (auto& row : made.Passes) std::generate(row.begin(), row.end(), [&] { return SplitMix(state); });
    return made;
  }();
  return keys;
}

std::uint64_t CellKey(const TComputerPosition& board, int cell) {
  return Keys().Cell[cell][2 * board.Letters[cell] + (board.FieldKinds[cell] == kFieldBlankTile)];
}

// One seat's rack and its passes in a row (2 or more count as 2).
struct TSide {
  TTileCounts Tiles{};
  int Total = 0;
  int Value = 0;
  int Passes = 0;
};

TSide SideOf(const TTileCounts& tiles, int passes) {
  TSide side;
  side.Tiles = tiles;
  for (int code = 0; code <= kLetterCount; ++code) {
    side.Total += tiles[code];
    side.Value += tiles[code] * LetterValue(static_cast<std::uint8_t>(code));
  }
  side.Passes = std::clamp(passes, 0, 2);
  return side;
}

std::uint64_t RackKey(const TSide& side, int which) {
  std::uint64_t key = 0;
  for (int code = 0; code <= kLetterCount; ++code) {
    if (side.Tiles[code] != 0) key ^= Keys().Rack[which][code][std::min<int>(side.Tiles[code], kRackSize)];
  }
  return key;
}

// Calls visit(cell, i) for the i-th tile of the move: the fields it fills are the first
// `Tiles` empty ones from its square along its line. Returns the tiles visited.
template <typename TVisit>
int ForEachNewField(const TBoard& letters, const TFoundMove& move, TVisit visit) {
  int laid = 0;
  for (int x = move.X, y = move.Y; laid < move.Tiles && x < kBoardSize && y < kBoardSize;
       (move.AlongRow ? x : y) += 1) {
    if (letters[FieldIndex(x, y)] != 0) continue;
    visit(FieldIndex(x, y), laid);
    ++laid;
  }
  return laid;
}

// Few tiles make small trees, and a table cleared for nothing costs time.
int TableBits(int tiles) { return std::min(kMostTableBits, 8 + tiles); }

class TEndGameSearch {
 public:
  TEndGameSearch(const TComputerPosition& position, const TTileCounts& opponent, const TWordGraph& graph,
                 bool disabledWords, TScanControl& control, TEndGameClock::time_point deadline, TPassesInRow passes)
      : board_(position), graph_(graph), disabledWords_(disabledWords), control_(control), deadline_(deadline),
        sides_{SideOf(RackCounts(position.Rack), passes.Mover), SideOf(opponent, passes.Opponent)},
        table_(std::size_t{1} << TableBits(sides_[0].Total + sides_[1].Total)), tableMask_(table_.size() - 1),
        spare_(kMaxPlies + 1), orders_(kMaxPlies + 1) {
    for (int cell = 0; cell < kBoardCells; ++cell) {
      if (board_.Letters[cell] != 0) boardKey_ ^= CellKey(board_, cell);
    }
  }

  TEndGameResult Run() {
    TEndGameResult result;
    for (iteration_ = 1; iteration_ <= kMaxPlies; ++iteration_) {
      bool proven = false;
      rootSearched_ = 0;
      const std::int32_t value = Negamax(iteration_, -kInfinity, kInfinity, proven);
      if (aborted_) {
        TakeUnfinishedBest(result);
        break;
      }
      result.Value = value;
      result.Depth = iteration_;
      result.Exact = proven;
      result.Line = PrincipalLine();
      if (proven) break;
    }
    result.Nodes = nodes_;
    return result;
  }

 private:
  // A move that beat the last iteration's best, searched first and as deep, is better
  // than that line's start.
  void TakeUnfinishedBest(TEndGameResult& result) const {
    if (rootHintFirst_ && rootSearched_ > 0 && !(rootBest_ == result.Line.front())) result.Line = {rootBest_};
  }

  // The first iteration always finishes: it is one move list.
  bool TimeUp() {
    if (iteration_ == 1) return false;
    aborted_ = aborted_ || control_.StopRequested() || TEndGameClock::now() >= deadline_;
    return aborted_;
  }

  std::uint64_t Key() const {
    const TSide& me = sides_[mover_];
    const TSide& them = sides_[1 - mover_];
    return boardKey_ ^ RackKey(me, 0) ^ RackKey(them, 1) ^ Keys().Passes[me.Passes][them.Passes];
  }

  // The mover's laying moves, best score first; kept for the next time the board and rack meet.
  const std::vector<TFoundMove>& MovesHere() {
    const std::uint64_t key = boardKey_ ^ RackKey(sides_[mover_], 0);
    const auto found = lists_.find(key);
    if (found != lists_.end()) return found->second;
    board_.Rack = RackOfCounts(sides_[mover_].Tiles);
    board_.Seat = static_cast<std::uint8_t>(mover_ + 1);
    if (cachedMoves_ >= kMostCachedMoves) {
      ListMoves(board_, graph_, disabledWords_, 0, spare_[ply_]);
      return spare_[ply_];
    }
    std::vector<TFoundMove>& moves = lists_[key];
    ListMoves(board_, graph_, disabledWords_, 0, moves);
    moves.shrink_to_fit();
    cachedMoves_ += moves.size() + 1;
    return moves;
  }

  // The search's guess past its horizon: as if both seats passed to the end.
  std::int32_t Estimate() const { return sides_[1 - mover_].Value - sides_[mover_].Value; }

  std::int32_t Negamax(int depth, std::int32_t alpha, std::int32_t beta, bool& proven);
  std::int32_t Play(const TFoundMove& move, int depth, std::int32_t alpha, std::int32_t beta, bool& proven);
  const std::vector<int>& Order(const std::vector<TFoundMove>& moves, const TTableEntry* hint);
  int Lay(const TFoundMove& move, std::array<int, kRackSize>& fields, std::array<std::uint8_t, kRackSize>& kinds);
  void Unlay(const TFoundMove& move, const std::array<int, kRackSize>& fields,
             const std::array<std::uint8_t, kRackSize>& kinds, int laid);
  std::vector<TFoundMove> PrincipalLine();

  TComputerPosition board_;  // its rack is set for each move list
  const TWordGraph& graph_;
  const bool disabledWords_;
  TScanControl& control_;
  const TEndGameClock::time_point deadline_;
  std::array<TSide, 2> sides_;  // [0] the mover at the start
  int mover_ = 0;
  int ply_ = 0;
  std::uint64_t boardKey_ = 0;
  std::vector<TTableEntry> table_;
  const std::size_t tableMask_;
  std::unordered_map<std::uint64_t, std::vector<TFoundMove>> lists_;  // never erased while searching
  std::size_t cachedMoves_ = 0;
  std::vector<std::vector<TFoundMove>> spare_;  // by ply, once the cache is full; never resized
  std::vector<std::vector<int>> orders_;        // by ply; never resized
  std::int64_t nodes_ = 0;
  int iteration_ = 0;
  bool aborted_ = false;
  // The unfinished iteration at the start: whether the last one's best went first, how
  // many moves it has searched, the best of them.
  bool rootHintFirst_ = false;
  int rootSearched_ = 0;
  TFoundMove rootBest_;
};

int TEndGameSearch::Lay(const TFoundMove& move, std::array<int, kRackSize>& fields,
                        std::array<std::uint8_t, kRackSize>& kinds) {
  TSide& me = sides_[mover_];
  return ForEachNewField(board_.Letters, move, [&](int cell, int i) {
    const bool blank = (move.BlankMask >> i & 1) != 0;
    const std::uint8_t tile = blank ? kBlank : move.Letters[i];
    fields[i] = cell;
    kinds[i] = board_.FieldKinds[cell];
    board_.Letters[cell] = move.Letters[i];
    board_.FieldKinds[cell] = blank ? kFieldBlankTile : kFieldLetterTile;
    boardKey_ ^= CellKey(board_, cell);
    --me.Tiles[tile];
    --me.Total;
    me.Value -= LetterValue(tile);
  });
}

void TEndGameSearch::Unlay(const TFoundMove& move, const std::array<int, kRackSize>& fields,
                           const std::array<std::uint8_t, kRackSize>& kinds, int laid) {
  TSide& me = sides_[mover_];
  for (int i = 0; i < laid; ++i) {
    const int cell = fields[i];
    const std::uint8_t tile = (move.BlankMask >> i & 1) ? kBlank : move.Letters[i];
    boardKey_ ^= CellKey(board_, cell);
    board_.Letters[cell] = 0;
    board_.FieldKinds[cell] = kinds[i];
    ++me.Tiles[tile];
    ++me.Total;
    me.Value += LetterValue(tile);
  }
}

// The value of `move` for the mover: a move of no tiles passes.
std::int32_t TEndGameSearch::Play(const TFoundMove& move, int depth, std::int32_t alpha, std::int32_t beta,
                                  bool& proven) {
  TSide& me = sides_[mover_];
  const TSide& them = sides_[1 - mover_];
  proven = true;
  if (move.Tiles == me.Total) return move.Score + 2 * them.Value;  // going out ends the game
  const int passesBefore = me.Passes;
  if (move.Tiles == 0 && passesBefore + 1 >= 2 && them.Passes >= 2) return them.Value - me.Value;
  std::array<int, kRackSize> fields{};
  std::array<std::uint8_t, kRackSize> kinds{};
  const int laid = Lay(move, fields, kinds);
  me.Passes = move.Tiles == 0 ? std::min(passesBefore + 1, 2) : 0;
  mover_ ^= 1;
  ++ply_;
  const std::int32_t value = move.Score - Negamax(depth - 1, -beta, -alpha, proven);
  --ply_;
  mover_ ^= 1;
  me.Passes = passesBefore;
  Unlay(move, fields, kinds, laid);
  return value;
}

// The table's move first, then the moves that go out, the rest by score, the pass last
// (-1 stands for the pass). At the start the pass always comes last: of moves of equal
// value the first is kept, and a laying move gains should the opponent go wrong.
const std::vector<int>& TEndGameSearch::Order(const std::vector<TFoundMove>& moves, const TTableEntry* hint) {
  std::vector<int>& order = orders_[ply_];
  order.clear();
  int first = -2;
  if (hint != nullptr && hint->Best.Tiles == 0 && ply_ > 0) first = -1;
  if (hint != nullptr && hint->Best.Tiles != 0) {
    const auto found = std::find(moves.begin(), moves.end(), hint->Best);
    if (found != moves.end()) first = static_cast<int>(found - moves.begin());
  }
  if (first != -2) order.push_back(first);
  if (ply_ == 0) rootHintFirst_ = first >= 0;
  const int total = sides_[mover_].Total;
  for (int i = 0; i < static_cast<int>(moves.size()); ++i) {
    if (moves[i].Tiles == total && i != first) order.push_back(i);
  }
  for (int i = 0; i < static_cast<int>(moves.size()); ++i) {
    if (moves[i].Tiles != total && i != first) order.push_back(i);
  }
  if (first != -1) order.push_back(-1);
  return order;
}

std::int32_t TEndGameSearch::Negamax(int depth, std::int32_t alpha, std::int32_t beta, bool& proven) {
  ++nodes_;
  proven = false;
  if (depth == 0) return Estimate();
  if (TimeUp()) return 0;
  const std::uint64_t key = Key();
  TTableEntry& entry = table_[key & tableMask_];
  const bool known = entry.Key == key && entry.Depth >= 0;
  if (known && entry.Depth >= depth &&
      (entry.Bound == TBound::Exact || (entry.Bound == TBound::Lower && entry.Value >= beta) ||
       (entry.Bound == TBound::Upper && entry.Value <= alpha))) {
    proven = entry.Depth == kProvenDepth;
    return entry.Value;
  }
  const std::vector<TFoundMove>& moves = MovesHere();
  const std::vector<int>& order = Order(moves, known ? &entry : nullptr);
  const std::int32_t alphaBefore = alpha;
  std::int32_t best = -kInfinity;
  TFoundMove bestMove{};
  bool allProven = true;
  for (std::size_t n = 0; n < order.size() && best < beta; ++n) {
    // The order list of this ply stays put: deeper plies use their own.
    const TFoundMove move = order[n] < 0 ? TFoundMove{} : moves[order[n]];
    bool childProven = false;
    const std::int32_t value = Play(move, depth, alpha, beta, childProven);
    if (aborted_) return 0;
    allProven = allProven && childProven;
    if (value > best) {
      best = value;
      bestMove = move;
      alpha = std::max(alpha, value);
    }
    if (ply_ == 0) {
      ++rootSearched_;
      rootBest_ = bestMove;
    }
  }
  TTableEntry& slot = table_[key & tableMask_];  // the same slot, maybe written by a deeper node since
  slot = {key, bestMove, best, allProven ? kProvenDepth : static_cast<std::int8_t>(depth),
          best <= alphaBefore ? TBound::Upper : best >= beta ? TBound::Lower : TBound::Exact};
  proven = allProven;
  return best;
}

// The table's best moves from the start, each checked against the position's moves,
// until the game ends or the table knows no more.
std::vector<TFoundMove> TEndGameSearch::PrincipalLine() {
  const TComputerPosition board = board_;
  const std::array<TSide, 2> sides = sides_;
  const std::uint64_t boardKey = boardKey_;
  std::vector<TFoundMove> line;
  while (static_cast<int>(line.size()) < kMaxPlies) {
    const std::uint64_t key = Key();
    const TTableEntry& entry = table_[key & tableMask_];
    if (entry.Key != key || entry.Depth < 0) break;
    const TFoundMove move = entry.Best;
    const std::vector<TFoundMove>& moves = MovesHere();
    if (move.Tiles != 0 && std::find(moves.begin(), moves.end(), move) == moves.end()) break;
    line.push_back(move);
    TSide& me = sides_[mover_];
    const TSide& them = sides_[1 - mover_];
    if (move.Tiles == me.Total || (move.Tiles == 0 && me.Passes >= 1 && them.Passes >= 2)) break;
    std::array<int, kRackSize> fields{};
    std::array<std::uint8_t, kRackSize> kinds{};
    Lay(move, fields, kinds);
    me.Passes = move.Tiles == 0 ? std::min(me.Passes + 1, 2) : 0;
    mover_ ^= 1;
  }
  board_ = board;
  sides_ = sides;
  boardKey_ = boardKey;
  mover_ = 0;
  return line;
}

}  // namespace

TTileCounts UnseenTiles(const TComputerPosition& position) {
  TTileCounts unseen;
  for (int code = 0; code <= kLetterCount; ++code) unseen[code] = TileCount(static_cast<std::uint8_t>(code));
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (position.Letters[cell] == 0) continue;
    std::uint8_t& n = unseen[position.FieldKinds[cell] == kFieldBlankTile ? kBlank : position.Letters[cell]];
    if (n > 0) --n;
  }
  const TTileCounts rack = RackCounts(position.Rack);
  for (int code = 0; code <= kLetterCount; ++code) unseen[code] -= std::min(unseen[code], rack[code]);
  return unseen;
}

TRack RackOfCounts(const TTileCounts& counts) {
  TRack rack;
  rack.fill(kNoTile);
  int slot = 0;
  for (int code = 0; code <= kLetterCount; ++code) {
    for (int n = 0; n < counts[code] && slot < kRackSize; ++n) rack[slot++] = static_cast<std::uint8_t>(code);
  }
  return rack;
}

int TileTotal(const TTileCounts& counts) {
  int total = 0;
  for (const std::uint8_t n : counts) total += n;
  return total;
}

void LayFoundMove(TComputerPosition& position, const TFoundMove& move) {
  ForEachNewField(position.Letters, move, [&](int cell, int i) {
    const bool blank = (move.BlankMask >> i & 1) != 0;
    position.Letters[cell] = move.Letters[i];
    position.FieldKinds[cell] = blank ? kFieldBlankTile : kFieldLetterTile;
    const auto slot = std::find(position.Rack.begin(), position.Rack.end(), blank ? kBlank : move.Letters[i]);
    if (slot != position.Rack.end()) *slot = kNoTile;
  });
}

TEndGameResult SearchEndGame(const TComputerPosition& position, const TTileCounts& opponent, const TWordGraph& graph,
                             bool disabledWords, TScanControl& control, TEndGameClock::time_point deadline,
                             TPassesInRow passes) {
  return TEndGameSearch(position, opponent, graph, disabledWords, control, deadline, passes).Run();
}

}  // namespace kem
