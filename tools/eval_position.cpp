/*
 * Turns the text of a position into a TGameState and the text of a move into a TMoveRecord. A
 * position is split into lines, and the count of non-comment lines so far decides whether a line
 * is read as a board row, the rack or a count. Rows, rack and moves are converted to Windows-1250
 * first, one byte per letter, so a byte index is a column, a slot or a place in the word. A move
 * is read against a filled game, whose board and current rack decide which slots it uses. The
 * first failure ends the reading with `error` set, and the output may then be half filled.
 */
#include "tools/eval_position.h"

#include <charconv>
#include <vector>

#include "rules/move_text.h"
#include "text/cp1250.h"
#include "tools/tool_support.h"

namespace kem::tool {

namespace {

// A character that no form accepts, for anything Windows-1250 cannot hold.
constexpr char kUnknown = '\x7F';

struct TLetter {
  std::uint8_t Code = 0;  // 0: not a letter
  bool Upper = false;
};

// Case is found by comparison: a letter whose byte differs from the character of its own code is
// upper case, so 'k' and 'K' share a code and only 'K' sets Upper.
TLetter ReadLetter(char c) {
  const std::uint8_t code = LetterCode(static_cast<unsigned char>(c));
  if (code == 0) return {};
  return {code, c != LetterChar(code)};
}

// The lines are views into `text`, which must outlive them. A final newline adds no empty line,
// but blank lines in between are kept: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
  }
  return lines;
}

std::string At(std::size_t lineIndex) { return "line " + std::to_string(lineIndex + 1) + ": "; }

// Writes only the fields that hold a tile, so '.' keeps the layout kind EmptyPosition put there. A
// blank is stored under the letter it stands for; only its field kind tells it from a real tile.
bool ReadBoardRow(const std::string& row, int y, TGameState& game, std::string& error) {
  if (row.size() != kBoardSize) {
    error = "a board row needs 15 characters";
    return false;
  }
  for (int x = 0; x < kBoardSize; ++x) {
    if (row[x] == '.') continue;
    const TLetter letter = ReadLetter(row[x]);
    if (letter.Code == 0) {
      error = "'" + Cp1250ToUtf8(row.substr(x, 1)) + "' is neither '.' nor a letter";
      return false;
    }
    game.Letters[FieldIndex(x, y)] = letter.Code;
    game.FieldKinds[FieldIndex(x, y)] = letter.Upper ? kFieldBlankTile : kFieldLetterTile;
  }
  return true;
}

bool ReadRack(const std::string& text, TRack& rack, std::string& error) {
  rack.fill(kNoTile);
  if (text.size() > static_cast<std::size_t>(kRackSize)) {
    error = "a rack holds at most 7 tiles";
    return false;
  }
  // The position in the text is the slot number: "a?-k" puts a in slot 0, a blank in slot 1,
  // nothing in slot 2 and k in slot 3. Slots past the end keep the kNoTile of the fill above.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const TLetter letter = ReadLetter(text[i]);
    if (text[i] == '?') {
      rack[i] = kBlank;
    } else if (letter.Code != 0 && !letter.Upper) {
      rack[i] = letter.Code;
    } else if (text[i] != '-') {
      error = "a rack slot is a lower-case letter, '?' or '-'";
      return false;
    }
  }
  return true;
}

// "bag N" or "exchanges N".
bool ReadCount(std::string_view line, TGameState& game, bool& bagGiven, std::string& error) {
  const std::size_t space = line.find(' ');
  const std::string_view name = line.substr(0, space);
  const std::string_view number = space == std::string_view::npos ? "" : line.substr(space + 1);
  int value = -1;
  const auto [end, failure] = std::from_chars(number.data(), number.data() + number.size(), value);
  // The number must use up the rest of the line, so "bag 12x" and "bag  5" with two spaces are
  // refused, as is "bag" alone, where from_chars has nothing to read.
  const bool whole = failure == std::errc() && end == number.data() + number.size();
  if (name == "bag" && whole && value >= 0 && value <= kFullBag) {
    game.BagCount = value;
    bagGiven = true;
  } else if (name == "exchanges" && whole && value >= 0 && value <= 3) {
    game.Player(1).ExchangesLeft = static_cast<std::uint8_t>(value);
  } else {
    error = "expected \"bag N\" (0..100) or \"exchanges N\" (0..3)";
    return false;
  }
  return true;
}

// Blanks on the board count too, as they carry a letter code. The other seat's rack is not in the
// position and so is not counted.
int TilesPlaced(const TGameState& game) {
  int tiles = 0;
  for (const std::uint8_t letter : game.Letters) tiles += letter != 0;
  for (const std::uint8_t tile : game.Player(1).Rack) tiles += tile != kNoTile;
  return tiles;
}

// Reads one non-comment line, the `index`-th of the position (from 0).
bool ReadPositionLine(int index, std::string_view line, TGameState& game, bool& bagGiven,
                      std::string& error) {
  // Rows are 0 to 14 and the rack is 15, so a blank line is accepted only from index 16 on. Among
  // the rows it fails for its length, and as the rack line it means an empty rack.
  if (index > kBoardSize) return line.empty() || ReadCount(line, game, bagGiven, error);
  if (!IsValidUtf8(line)) {
    error = "not UTF-8 text";
    return false;
  }
  const std::string cp1250 = Utf8ToCp1250(line, kUnknown);
  if (index == kBoardSize) return ReadRack(cp1250, game.Player(1).Rack, error);
  return ReadBoardRow(cp1250, index, game, error);
}

// Must run before any row is read: it lays the bare board under the tiles and sets the defaults
// (seat 1 to move, three exchanges, empty rack) that later lines may replace.
void EmptyPosition(TGameState& game) {
  game = TGameState{};
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) game.FieldKinds[FieldIndex(x, y)] = LayoutFieldKind(x, y);
  }
  game.CurrentSeat = 1;
  game.Player(1).ExchangesLeft = 3;
  game.Player(1).Rack.fill(kNoTile);
}

}  // namespace

bool ReadPosition(std::string_view text, TGameState& game, std::string& error) {
  EmptyPosition(game);
  const std::vector<std::string_view> lines = SplitLines(text);
  int index = 0;
  bool bagGiven = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].starts_with('#')) continue;
    if (!ReadPositionLine(index++, lines[i], game, bagGiven, error)) {
      error = At(i) + error;
      return false;
    }
  }
  if (index <= kBoardSize) {
    error = "a position needs 15 board rows and a rack line";
    return false;
  }
  const int placed = TilesPlaced(game);
  if (placed > kFullBag) {
    error = "more than 100 tiles on the board and the rack";
    return false;
  }
  // Without a "bag" line, every tile not placed counts as in the bag, the opponent's included: 20
  // on the board and 7 on the rack give 73. A given count is kept as it is.
  if (!bagGiven) game.BagCount = kFullBag - placed;
  return true;
}

bool ReadPositionFile(const std::string& path, TGameState& game, std::string& error) {
  const auto text = ReadTextFile(path);
  if (!text) {
    error = "cannot read the position file " + path;
    return false;
  }
  if (ReadPosition(*text, game, error)) return true;
  error = path + ": " + error;
  return false;
}

namespace {

// The lowest rack slot still in the rack that holds `tile`; -1 when there is none.
int FreeSlotHolding(const TMoveRecord& record, const TRack& rack, std::uint8_t tile) {
  // Testing the state as well as the tile keeps one slot from serving two letters: the second k of
  // a word needs a second k on the rack.
  for (int i = 0; i < kRackSize; ++i) {
    if (rack[i] == tile && record.Slots[i].State == kSlotInRack) return i;
  }
  return -1;
}

bool ReadExchange(const std::string& letters, const TRack& rack, TMoveRecord& record,
                  std::string& error) {
  if (letters.empty()) {
    error = "name the rack letters to exchange";
    return false;
  }
  for (std::size_t n = 0; n < letters.size(); ++n) {
    const TLetter letter = ReadLetter(letters[n]);
    std::uint8_t tile = kNoTile;
    if (letters[n] == '?') tile = kBlank;
    if (letter.Code != 0 && !letter.Upper) tile = letter.Code;
    // kNoTile must not reach the search, where it would match an empty slot.
    const int slot = tile == kNoTile ? -1 : FreeSlotHolding(record, rack, tile);
    if (slot < 0) {
      error = "no '" + Cp1250ToUtf8(letters.substr(n, 1)) + "' left on the rack to exchange";
      return false;
    }
    // The second value is the letter's place in the exchange: for "wymiana a?" the slot of a gets
    // 0 and that of the blank 1.
    record.Slots[slot] = {kSlotExchange, static_cast<std::uint8_t>(n), 0};
  }
  return true;
}

bool PlaceLetter(TLetter letter, int x, int y, const TGameState& game, TMoveRecord& record,
                 std::string& error) {
  const std::uint8_t onBoard = game.Letters[FieldIndex(x, y)];
  if (onBoard != 0) {
    // Only the codes are compared, so either case matches a tile already lying there, and no rack
    // slot is used.
    if (onBoard == letter.Code) return true;
    error = "the field " + std::string(1, static_cast<char>('a' + x)) + std::to_string(y + 1) +
            " holds another letter";
    return false;
  }
  const int slot = FreeSlotHolding(record, game.Player(game.CurrentSeat).Rack,
                                   letter.Upper ? kBlank : letter.Code);
  if (slot < 0) {
    error = std::string("no ") + (letter.Upper ? "blank" : "such letter") + " left on the rack";
    return false;
  }
  record.Slots[slot] = {kSlotOnBoard, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)};
  if (letter.Upper) record.BlankLetters[slot] = letter.Code;
  return true;
}

// Checks letters against fields and rack only; it does not judge whether the move is legal or the
// word exists. `error` must be empty on entry, since the loop takes any text in it as a failure.
bool ReadLayingMove(const TSquare& square, const std::string& word, const TGameState& game,
                    TMoveRecord& record, std::string& error) {
  int laid = 0;
  for (std::size_t n = 0; n < word.size(); ++n) {
    const int x = square.X + (square.AlongRow ? static_cast<int>(n) : 0);
    const int y = square.Y + (square.AlongRow ? 0 : static_cast<int>(n));
    const TLetter letter = ReadLetter(word[n]);
    // Has to come before PlaceLetter, which indexes the board with x and y. For "8h kot" x runs 7,
    // 8, 9 while y stays 7.
    if (x >= kBoardSize || y >= kBoardSize) error = "the word runs off the board";
    if (letter.Code == 0) error = "the word holds a character that is not a letter";
    if (!error.empty()) return false;
    if (!PlaceLetter(letter, x, y, game, record, error)) return false;
    // `game` is not changed by laying, so this still sees the field as it was before the move. A
    // word made wholly of tiles already on the board ends with 0 and is refused.
    laid += game.Letters[FieldIndex(x, y)] == 0;
  }
  if (laid == 0) error = "the move lays no tile";
  return laid > 0;
}

}  // namespace

bool ReadMove(std::string_view text, const TGameState& game, TMoveRecord& record,
              std::string& error) {
  error.clear();
  record = TMoveRecord{};
  // The slot states set here are what FreeSlotHolding tests later. A pass adds nothing to the
  // reset record.
  ResetMoveRecord(record, game, game.CurrentSeat);
  if (!IsValidUtf8(text)) {
    error = "the move is not UTF-8 text";
    return false;
  }
  const std::string move = Utf8ToCp1250(text, kUnknown);
  const std::size_t space = move.find(' ');
  const std::string head = move.substr(0, space);
  const std::string rest = space == std::string::npos ? "" : move.substr(space + 1);
  if (head == "pas" && rest.empty()) return true;
  if (head == "wymiana") return ReadExchange(rest, game.Player(game.CurrentSeat).Rack, record, error);
  TSquare square;
  // A second space is refused, so "8h ko t" is an error and not a shorter word.
  if (!ReadSquare(head, square) || rest.empty() || rest.find(' ') != std::string::npos) {
    error = "expected \"pas\", \"wymiana LETTERS\" or a square and a word such as \"8h kot\"";
    return false;
  }
  return ReadLayingMove(square, rest, game, record, error);
}

}  // namespace kem::tool
