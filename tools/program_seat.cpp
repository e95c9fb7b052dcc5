/*
 * Plays a seat by running another program once for each move asked of it. The position is written
 * to a temporary file, the command prints JSON, and the move in it goes through notation and
 * reader to become a move record. That record is then judged here, and an answer that fails at
 * some step is counted and answered with a pass. The file and command are set up once in the
 * constructor and used again each turn, so calls on one seat must not overlap.
 */
#include "tools/program_seat.h"

#include <unistd.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "rules/move_evaluation.h"
#include "rules/move_text.h"
#include "text/alphabet.h"
#include "text/cp1250.h"
#include "tools/eval_position.h"
#include "tools/move_notation.h"

namespace kem::tool {

namespace {

// The case of the letter is all that tells a blank from a plain tile in the position text.
std::string TileText(std::uint8_t letter, bool blank) {
  return Cp1250ToUtf8(std::string(1, blank ? LetterUpperChar(letter) : LetterChar(letter)));
}

// The JSON string value of `key` in `answer`, back in Windows-1250; nullopt without one.
std::optional<std::string> JsonText(const std::string& answer, const std::string& key) {
  // The search includes the quote that opens the value, so a number or null under the key counts
  // as no text. The value starts key.size() + 5 further on: 9 characters for "text".
  std::size_t at = answer.find("\"" + key + "\": \"");
  if (at == std::string::npos) return std::nullopt;
  std::string utf8;
  for (at += key.size() + 5; at < answer.size() && answer[at] != '"'; ++at) {
    // A backslash is dropped and the character after it kept as it stands, so an escaped quote
    // does not end the value.
    if (answer[at] == '\\' && ++at == answer.size()) return std::nullopt;
    utf8 += answer[at];
  }
  if (at == answer.size()) return std::nullopt;
  return Utf8ToCp1250(utf8);
}

double JsonNumber(const std::string& answer, const std::string& key) {
  // The quote before the key belongs to the search, so "ms" does not match inside "total_ms".
  // Without the key the result is 0.
  const std::size_t at = answer.find("\"" + key + "\": ");
  return at == std::string::npos ? 0.0 : std::strtod(answer.c_str() + at + key.size() + 4, nullptr);
}

// The `count` lettered tiles of the rack whose return leaves the best keep by `leaves`,
// as an exchange's notation; empty when the rack has not that many.
std::string GuessedExchange(const TRack& rack, int count, const TLeaveTable& leaves) {
  std::string best;
  double bestValue = -1e9;
  // Each mask is one choice of rack slots: with count 2, mask 5 (binary 101) returns slots 0 and
  // 2. A count of 0 or above the rack size matches no mask and leaves the result empty.
  for (int mask = 1; mask < (1 << kRackSize); ++mask) {
    if (std::popcount(static_cast<unsigned>(mask)) != count) continue;
    TTileCounts kept = RackCounts(rack);
    std::string letters;
    for (int i = 0; i < kRackSize && letters.size() < static_cast<std::size_t>(count); ++i) {
      if (!(mask >> i & 1)) continue;
      // A choice that includes an empty slot or a blank stops here with too few letters and is
      // dropped below, so a guess never gives a blank back.
      if (rack[i] == kNoTile || rack[i] == kBlank) break;
      --kept[rack[i]];
      letters += LetterChar(rack[i]);
    }
    if (static_cast<int>(letters.size()) != count) continue;
    const double value = LeaveValue(leaves, kept);
    // On equal values the first choice found stays, so the same rack and count give the same
    // guess.
    if (value > bestValue) {
      bestValue = value;
      best = "wymiana " + letters;
    }
  }
  return best;
}

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  // The shell knows no escape inside single quotes, so a quote closes the string, adds \' and
  // opens it again: it's becomes 'it'\''s'.
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

std::string PositionText(const TGameState& game) {
  std::string text;
  for (int y = 0; y < kBoardSize; ++y) {
    for (int x = 0; x < kBoardSize; ++x) {
      const int cell = FieldIndex(x, y);
      const std::uint8_t letter = game.Letters[cell];
      text += letter == 0 ? std::string(".") : TileText(letter, game.FieldKinds[cell] == kFieldBlankTile);
    }
    text += '\n';
  }
  const TPlayerState& player = game.Player(game.CurrentSeat);
  for (const std::uint8_t tile : player.Rack) {
    text += tile == kNoTile ? std::string("-") : tile == kBlank ? std::string("?") : TileText(tile, false);
  }
  return text + "\nbag " + std::to_string(game.BagCount) + "\nexchanges " +
         std::to_string(player.ExchangesLeft) + "\n";
}

bool ReadProgramMove(const std::string& answer, const TGameState& game, const TLeaveTable& leaves,
                     TMoveRecord& move, bool& guessed) {
  const std::optional<std::string> line = JsonText(answer, "text");
  if (!line) return false;
  const TRack& rack = game.Player(game.CurrentSeat).Rack;
  std::string notation = MoveNotation(*line, rack, TMoveRecord{});
  guessed = notation.starts_with("wymiana");
  // The 7 skips the letters of "wymiana", and atoi then reads the count after the space. Without a
  // number it gives 0, the guess is empty and the move is refused.
  if (guessed) notation = GuessedExchange(rack, std::atoi(MoveLineText(*line).c_str() + 7), leaves);
  std::string error;
  move = TMoveRecord{};
  return !notation.empty() && ReadMove(Cp1250ToUtf8(notation), game, move, error);
}

TProgramSeat::TProgramSeat(const std::string& program, const std::string& dictionary, int level) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/kem-match-XXXXXX";
  // mkstemp creates the file and writes its real name over the X's in `pattern`. If it fails,
  // file_ stays empty and Ask returns no answer on each turn.
  const int fd = ::mkstemp(pattern.data());
  if (fd >= 0) {
    ::close(fd);
    file_ = pattern;
  }
  command_ = Quoted(program) + " best --dict " + Quoted(dictionary) + " --level " + std::to_string(level) + " " +
             Quoted(file_) + " --json 2>/dev/null";
}

TProgramSeat::~TProgramSeat() {
  if (!file_.empty()) std::remove(file_.c_str());
}

std::string TProgramSeat::Ask(const TGameState& game) {
  std::FILE* out = file_.empty() ? nullptr : std::fopen(file_.c_str(), "w");
  if (out == nullptr) return {};
  const std::string text = PositionText(game);
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  // Buffered text may reach the file only at fclose, so this must succeed before the program is
  // started to read it.
  if (std::fclose(out) != 0 || !written) return {};
  std::FILE* pipe = ::popen(command_.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string answer;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) answer += buffer;
  ::pclose(pipe);
  return answer;
}

TMoveRecord TProgramSeat::operator()(const TGameState& game, const TWordStore& words, double& seconds) {
  const std::string answer = Ask(game);
  seconds = JsonNumber(answer, "ms") / 1000.0;
  TMoveRecord move;
  bool guessed = false;
  if (ReadProgramMove(answer, game, LearnedLeaves(), move, guessed)) {
    // Judging works on a copy, which leaves the caller's game as it was.
    TGameState judged = game;
    if (EvaluateMove(judged, move, words).Valid) {
      GuessedExchanges += guessed;
      return move;
    }
  }
  ++Unreadable;
  std::fprintf(stderr, "the other program's move is not played: %s", answer.empty() ? "no answer\n" : answer.c_str());
  std::string error;
  ReadMove("pas", game, move, error);
  return move;
}

}  // namespace kem::tool
