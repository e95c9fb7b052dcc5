// The exact end game: a plain minimax written here agrees with the search on small end
// games, the line it plays adds up to its value, a deadline or a stop still gives a
// legal move, and kem-tool endgame prints the search's result.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "ai/endgame_search.h"
#include "rules/end_of_game.h"
#include "tests/board_fixture.h"
#include "tests/computer_fixture.h"
#include "tests/position_text.h"
#include "tests/self_play_boards.h"
#include "tests/tool_runner.h"

namespace kem {
namespace {

using test::Letter;

// The whole state of a two-seat end game.
struct TPlay {
  TComputerPosition Board;
  std::array<TRack, 2> Racks{};
  std::array<int, 2> Passes{};  // in a row
  int Mover = 0;
};

bool IsEmpty(const TRack& rack) {
  return std::all_of(rack.begin(), rack.end(), [](std::uint8_t tile) { return tile == kNoTile; });
}

TRack RackOf(std::initializer_list<const char*> tiles) {
  TRack rack;
  rack.fill(kNoTile);
  int slot = 0;
  for (const char* tile : tiles) rack[slot++] = std::string(tile) == "?" ? kBlank : Letter(tile);
  return rack;
}

// The play after the mover lays `move`, through the move record as the game makes it.
TPlay AfterLaying(const TPlay& play, const TFoundMove& move) {
  TPlay next = play;
  next.Board.Rack = play.Racks[play.Mover];
  test::ApplyLayingMove(next.Board, FoundMoveRecord(next.Board, move));
  next.Racks[play.Mover] = next.Board.Rack;
  next.Passes[play.Mover] = 0;
  next.Mover = 1 - play.Mover;
  return next;
}

TPlay AfterPassing(const TPlay& play) {
  TPlay next = play;
  ++next.Passes[play.Mover];
  next.Mover = 1 - play.Mover;
  return next;
}

bool EndsByPasses(const TPlay& play) { return play.Passes[0] >= 2 && play.Passes[1] >= 2; }

std::vector<TFoundMove> MovesOf(const TPlay& play, const TWordGraph& graph) {
  TComputerPosition position = play.Board;
  position.Rack = play.Racks[play.Mover];
  return ListMoves(position, graph, true);
}

// Full-width minimax over every laying move and the pass, to the end of the game, as
// the rules end it: going out takes the other rack's value and the other seat loses
// it; both seats passing twice in a row cost each its own rack.
int BruteForce(const TPlay& play, const TWordGraph& graph) {
  const int mine = RackValue(play.Racks[play.Mover]);
  const int theirs = RackValue(play.Racks[1 - play.Mover]);
  const TPlay passed = AfterPassing(play);
  int best = EndsByPasses(passed) ? theirs - mine : -BruteForce(passed, graph);
  for (const TFoundMove& move : MovesOf(play, graph)) {
    const TPlay next = AfterLaying(play, move);
    best = std::max(best, move.Score + (IsEmpty(next.Racks[play.Mover]) ? 2 * theirs : -BruteForce(next, graph)));
  }
  return best;
}

// What the line gives the first mover when played to the end; nothing when a move is
// not the seat's to make or the line stops before the game ends.
std::optional<int> LineTotal(TPlay play, const std::vector<TFoundMove>& line, const TWordGraph& graph) {
  int total = 0;
  for (std::size_t ply = 0; ply < line.size(); ++ply) {
    const int sign = ply % 2 == 0 ? 1 : -1;
    const int mine = RackValue(play.Racks[play.Mover]);
    const int theirs = RackValue(play.Racks[1 - play.Mover]);
    if (line[ply].Tiles == 0) {
      play = AfterPassing(play);
      if (EndsByPasses(play)) return ply + 1 == line.size() ? std::optional(total + sign * (theirs - mine)) : std::nullopt;
      continue;
    }
    const std::vector<TFoundMove> moves = MovesOf(play, graph);
    if (std::find(moves.begin(), moves.end(), line[ply]) == moves.end()) return std::nullopt;
    total += sign * line[ply].Score;
    play = AfterLaying(play, line[ply]);
    if (IsEmpty(play.Racks[1 - play.Mover])) {
      return ply + 1 == line.size() ? std::optional(total + sign * 2 * theirs) : std::nullopt;
    }
  }
  return std::nullopt;
}

TEndGameResult Search(const TPlay& play, const TWordGraph& graph, TScanControl& control,
                      TEndGameClock::time_point deadline = TEndGameClock::time_point::max()) {
  TComputerPosition position = play.Board;
  position.Rack = play.Racks[play.Mover];
  const TPassesInRow passes{play.Passes[play.Mover], play.Passes[1 - play.Mover]};
  return SearchEndGame(position, RackCounts(play.Racks[1 - play.Mover]), graph, true, control, deadline, passes);
}

void ExpectSolved(const TPlay& play, const TWordGraph& graph, const std::string& name) {
  TRunToEnd control;
  const TEndGameResult result = Search(play, graph, control);
  EXPECT_TRUE(result.Exact) << name;
  EXPECT_EQ(result.Value, BruteForce(play, graph)) << name;
  EXPECT_EQ(LineTotal(play, result.Line, graph), result.Value) << name;
}

// The graph of a hand-made word list.
TWordGraph GraphOf(std::initializer_list<std::string_view> words) {
  const std::optional<TWordGraph> graph = BuildWordGraph(test::MakeWordStore(words));
  EXPECT_TRUE(graph);
  return graph.value_or(TWordGraph{});
}

// "kot" across the centre, for the hand-made end games.
TPlay KotBoard(TRack mover, TRack opponent, std::array<int, 2> passes = {}) {
  TPlay play;
  play.Board = test::EmptyPosition();
  for (int x = 6; x <= 8; ++x) {
    play.Board.Letters[FieldIndex(x, 7)] = Letter(x == 6 ? "k" : x == 7 ? "o" : "t");
    play.Board.FieldKinds[FieldIndex(x, 7)] = kFieldLetterTile;
  }
  play.Racks = {mover, opponent};
  play.Passes = passes;
  return play;
}

TEST(EndGameSearch, HandMadeEndGamesAgreeWithPlainMinimax) {
  const TWordGraph graph = GraphOf({"kot", "koty", "kota", "ta", "as", "asy", "ty", "my"});
  struct TCase {
    const char* Name;
    TPlay Play;
  };
  const TCase cases[] = {
      {"laying the y opens the opponent's way out", KotBoard(RackOf({"y", "ż"}), RackOf({"m"}))},
      {"two tiles each", KotBoard(RackOf({"a", "s"}), RackOf({"y", "m"}))},
      {"a blank goes out at once", KotBoard(RackOf({"?"}), RackOf({"ż", "ź"}))},
      {"a blank and a letter against a blank", KotBoard(RackOf({"?", "s"}), RackOf({"?"}))},
      {"the opponent has passed twice", KotBoard(RackOf({"y", "ż"}), RackOf({"m"}), {1, 2})},
  };
  for (const TCase& c : cases) ExpectSolved(c.Play, graph, c.Name);
}

// Nobody can lay: the game ends when both have passed twice in a row, counting the
// passes made before the search.
TEST(EndGameSearch, DoublePassEndsTheGameCountingEarlierPasses) {
  const TWordGraph graph = GraphOf({"kot"});
  struct TCase {
    std::array<int, 2> Passes;
    std::size_t Plies;
  };
  for (const TCase& c : {TCase{{0, 0}, 4}, TCase{{1, 1}, 2}, TCase{{2, 1}, 2}, TCase{{1, 2}, 1}, TCase{{0, 2}, 3}}) {
    const TPlay play = KotBoard(RackOf({"ź", "e"}), RackOf({"a"}), c.Passes);
    TRunToEnd control;
    const TEndGameResult result = Search(play, graph, control);
    EXPECT_TRUE(result.Exact);
    EXPECT_EQ(result.Value, 1 - 6);
    EXPECT_EQ(result.Line.size(), c.Plies) << c.Passes[0] << c.Passes[1];
    EXPECT_EQ(BruteForce(play, graph), result.Value);
  }
}

// The only move lays the "y" that lets the opponent go out with "my": passing, and
// losing the racks' difference, costs less.
TEST(EndGameSearch, PassesWhenEveryMoveLosesMore) {
  const TWordGraph graph = GraphOf({"kot", "koty", "my"});
  const TPlay play = KotBoard(RackOf({"y", "ż"}), RackOf({"m"}));
  ASSERT_EQ(MovesOf(play, graph).size(), 1u);
  TRunToEnd control;
  const TEndGameResult result = Search(play, graph, control);
  ASSERT_FALSE(result.Line.empty());
  EXPECT_EQ(result.Line.front().Tiles, 0);
  EXPECT_EQ(result.Value, 2 - 7);
  EXPECT_EQ(BruteForce(play, graph), result.Value);
}

// "kotą" scores 10 and leaves a "y" nobody can lay; "tyą" scores 9 and goes out,
// taking the opponent's "ź" twice.
TEST(EndGameSearch, GoesOutAtOnceRatherThanScoreMore) {
  const TWordGraph graph = GraphOf({"kot", "kotą", "tyą"});
  const TPlay play = KotBoard(RackOf({"y", "ą"}), RackOf({"ź"}));
  const std::vector<TFoundMove> moves = MovesOf(play, graph);
  ASSERT_EQ(moves.size(), 2u);
  ASSERT_EQ(moves[0].Tiles, 1);
  ASSERT_GT(moves[0].Score, moves[1].Score);
  TRunToEnd control;
  const TEndGameResult result = Search(play, graph, control);
  ASSERT_EQ(result.Line.size(), 1u);
  EXPECT_EQ(result.Line.front(), moves[1]);
  EXPECT_EQ(result.Value, moves[1].Score + 2 * 5);
  EXPECT_EQ(BruteForce(play, graph), result.Value);
}

// Level 6 hands the search the passes in a row the game has counted.
TEST(EndGameSearch, TheComputersPositionCarriesThePassesInARow) {
  TGameState game = test::FreshGame();
  game.CurrentSeat = 2;
  game.Player(1).ConsecutivePasses = 2;
  game.Player(2).ConsecutivePasses = 1;
  const TComputerPosition position = TakeComputerPosition(game);
  EXPECT_EQ(position.OwnPasses, 1);
  EXPECT_EQ(position.OtherPasses, 2);
}

struct TSmallList {
  std::shared_ptr<const TWordStore> Words = test::ComputerWords();
  std::optional<TWordGraph> Graph = BuildWordGraph(*Words);
};

const TSmallList& SmallList() {
  static const TSmallList list;
  return list;
}

// The ten fullest boards of self-play games with the small list.
const std::vector<TComputerPosition>& LateBoards() {
  static const std::vector<TComputerPosition> boards = [] {
    std::mt19937 random(37);
    TRunToEnd control;
    const auto choose = [&](const TComputerPosition& position) {
      return ChooseComputerMove(position, *SmallList().Words, &*SmallList().Graph, 4, true, control);
    };
    std::vector<TComputerPosition> all = test::SelfPlayBoards(choose, random, 8);
    const auto tiles = [](const TComputerPosition& board) {
      return std::count_if(board.Letters.begin(), board.Letters.end(), [](std::uint8_t l) { return l != 0; });
    };
    std::stable_sort(all.begin(), all.end(), [&](const auto& a, const auto& b) { return tiles(a) > tiles(b); });
    all.resize(std::min<std::size_t>(all.size(), 10));
    for (TComputerPosition& board : all) board.Rack.fill(kNoTile);
    return all;
  }();
  return boards;
}

// Racks of `mover` and `opponent` tiles unseen on the board; a blank first on the
// mover's rack when `blank`.
TPlay DealtPlay(const TComputerPosition& board, int mover, int opponent, bool blank, std::mt19937& random) {
  std::vector<std::uint8_t> unseen;
  const TTileCounts counts = UnseenTiles(board);
  for (int code = 1; code <= kLetterCount; ++code) unseen.insert(unseen.end(), counts[code], static_cast<std::uint8_t>(code));
  std::shuffle(unseen.begin(), unseen.end(), random);
  TPlay play;
  play.Board = board;
  for (TRack& rack : play.Racks) rack.fill(kNoTile);
  for (int i = 0; i < mover; ++i) play.Racks[0][i] = unseen[i];
  for (int i = 0; i < opponent; ++i) play.Racks[1][i] = unseen[mover + i];
  if (blank) play.Racks[0][0] = kBlank;
  return play;
}

// Racks of one to three tiles on self-play boards, a blank now and then.
TEST(EndGameSearch, SelfPlayEndGamesAgreeWithPlainMinimax) {
  const TWordGraph& graph = *SmallList().Graph;
  std::mt19937 random(11);
  for (int i = 0; i < 24; ++i) {
    const TComputerPosition& board = LateBoards()[i % LateBoards().size()];
    const TPlay play = DealtPlay(board, 1 + i % 3, 1 + (i / 3) % 2, i % 6 == 4, random);
    ExpectSolved(play, graph, "case " + std::to_string(i));
  }
}

// Seven tiles each cannot be solved at once: the first iteration's move stands.
TEST(EndGameSearch, DeadlineOrStopGivesALegalMoveNotExact) {
  const TWordGraph& graph = *SmallList().Graph;
  std::mt19937 random(5);
  const TPlay play = DealtPlay(LateBoards().front(), 7, 7, false, random);
  const std::vector<TFoundMove> moves = MovesOf(play, graph);
  struct TStopAtOnce final : TScanControl {
    bool StopRequested() override { return true; }
  };
  TRunToEnd run;
  TStopAtOnce stop;
  const std::pair<TScanControl*, TEndGameClock::time_point> limits[] = {
      {&run, TEndGameClock::now()}, {&stop, TEndGameClock::time_point::max()}};
  for (const auto& [control, deadline] : limits) {
    const TEndGameResult result = Search(play, graph, *control, deadline);
    EXPECT_FALSE(result.Exact);
    EXPECT_EQ(result.Depth, 1);
    ASSERT_FALSE(result.Line.empty());
    const TFoundMove& first = result.Line.front();
    EXPECT_TRUE(first.Tiles == 0 || std::find(moves.begin(), moves.end(), first) != moves.end());
  }
}

// Every tile but seven fills rows 0..5, where no move can reach them: "kot" below
// and the racks' tiles are all that is left, the opponent's rack being the unseen tiles.
TComputerPosition FilledBoard(TRack mover, TRack opponent) {
  TComputerPosition position = test::EmptyPosition();
  std::array<int, kLetterCount + 1> left{};
  for (int code = 0; code <= kLetterCount; ++code) left[code] = TileCount(static_cast<std::uint8_t>(code));
  for (const char* letter : {"k", "o", "t"}) --left[Letter(letter)];
  for (const TRack& rack : {mover, opponent}) {
    for (const std::uint8_t tile : rack) {
      if (tile != kNoTile) --left[tile];
    }
  }
  int cell = 0;
  for (int code = 0; code <= kLetterCount; ++code) {
    for (; left[code] > 0; --left[code], ++cell) {
      const int field = FieldIndex(cell % kBoardSize, cell / kBoardSize);
      position.Letters[field] = code == kBlank ? Letter("e") : static_cast<std::uint8_t>(code);
      position.FieldKinds[field] = code == kBlank ? kFieldBlankTile : kFieldLetterTile;
    }
  }
  for (int x = 6; x <= 8; ++x) {
    position.Letters[FieldIndex(x, 11)] = Letter(x == 6 ? "k" : x == 7 ? "o" : "t");
    position.FieldKinds[FieldIndex(x, 11)] = kFieldLetterTile;
  }
  position.Rack = mover;
  return position;
}

TEST(EndGameSearch, ToolPrintsTheSearchAsJson) {
  const TComputerPosition position = FilledBoard(RackOf({"y", "a", "o"}), RackOf({"s", "m", "e", "k"}));
  ASSERT_EQ(TileTotal(UnseenTiles(position)), 4);
  const std::string path = testing::TempDir() + "endgame_position.txt";
  std::ofstream(path) << test::PositionText(position);
  TRunToEnd control;
  const TEndGameResult result =
      SearchEndGame(position, UnseenTiles(position), *SmallList().Graph, true, control);
  ASSERT_TRUE(result.Exact);
  const test::TToolRun run =
      test::RunKemTool("endgame --dict " KEM_TEST_DATA "/computer_words.txt " + path + " --json", true);
  ASSERT_EQ(run.ExitCode, 0) << run.Output;
  EXPECT_NE(run.Output.find("\"value\": " + std::to_string(result.Value) + ","), std::string::npos) << run.Output;
  EXPECT_NE(run.Output.find("\"exact\": true"), std::string::npos) << run.Output;
  EXPECT_NE(run.Output.find("\"depth\": " + std::to_string(result.Depth) + ","), std::string::npos) << run.Output;
  EXPECT_NE(run.Output.find("\"nodes\": " + std::to_string(result.Nodes) + ","), std::string::npos) << run.Output;
  const std::size_t moves = std::count(run.Output.begin(), run.Output.end(), '"') / 2 - 7;  // less the 7 keys
  EXPECT_EQ(moves, result.Line.size()) << run.Output;
}

TEST(EndGameSearch, ToolRefusesAPositionThatIsNotAnEndGame) {
  const std::string path = testing::TempDir() + "endgame_full_bag.txt";
  std::ofstream(path) << test::PositionText(test::EmptyPosition());
  for (const std::string& extra : {std::string(), std::string(" --ms 0")}) {
    const test::TToolRun run =
        test::RunKemTool("endgame --dict " KEM_TEST_DATA "/computer_words.txt " + path + extra, true);
    EXPECT_EQ(run.ExitCode, 2) << extra;
  }
}

}  // namespace
}  // namespace kem
