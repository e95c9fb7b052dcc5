#include "savegame/gcg_read.h"

#include <algorithm>
#include <charconv>

#include "savegame/gcg_format.h"
#include "text/cp1250.h"

namespace kem {
namespace {

const char kUnreadable[] = "Nieczytelny wiersz";
constexpr std::size_t kMostTilesOut = 3 * kRackSize;  // the racks a seat going out gains

std::string_view Trim(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t");
  // Blank text has to leave here, as find_last_not_of would give npos as well.
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

std::vector<std::string_view> Tokens(std::string_view text) {
  std::vector<std::string_view> tokens;
  for (std::size_t at = 0; (at = text.find_first_not_of(" \t", at)) != std::string_view::npos;) {
    // The last token has no separator after it, so npos is cut to the end of the text.
    const std::size_t end = std::min(text.find_first_of(" \t", at), text.size());
    tokens.push_back(text.substr(at, end - at));
    at = end;
  }
  return tokens;
}

bool ReadNumber(std::string_view text, long long min, long long max, long long& value) {
  // from_chars takes a minus but no plus, so the plus of "+24" is removed first; a lone "+" stays
  // and fails.
  if (text.size() > 1 && text[0] == '+') text.remove_prefix(1);
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text: "12a" fails although 12 was read.
  return failure == std::errc() && end == text.data() + text.size() && value >= min && value <= max;
}

bool IsNumber(std::string_view text) {
  long long value = 0;
  return ReadNumber(text, INT32_MIN, INT32_MAX, value);
}

bool HasDigit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A word as laid: letters, "." or "(AB)" for tiles on the board, a blank in lower case.
bool ReadWord(std::string_view text, std::vector<TGcgWordTile>& word) {
  bool inside = false;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '(' || c == ')') {
      // Refuses a second "(" before a ")" and a ")" with no "(" before it.
      if (inside == (c == '(')) return false;
      inside = c == '(';
    } else if (c == '.') {
      word.push_back({0, false, true});
    } else if (const std::uint8_t letter = LetterCode(byte); letter != 0) {
      // Outside parentheses lower case marks a blank; inside them case means nothing. "A(B)c"
      // gives a new A, a B on the board and a blank standing for C.
      word.push_back({letter, !inside && byte == static_cast<unsigned char>(LetterChar(letter)), inside});
    } else {
      return false;
    }
  }
  return !inside && !word.empty() && word.size() <= kBoardSize;
}

// Feed it every line in order through Line, and stop at the first false. Error starts as the
// general message, and Fail replaces it where a better reason is known.
class TGcgParser {
 public:
  bool Line(std::string_view line);
  TGcgFile File;
  std::string Error = kUnreadable;

 private:
  bool Pragma(std::string_view line);
  bool Player(int seat, std::string_view value);
  bool KemPragma(std::string_view name, std::string_view value);
  bool Time(std::string_view value);
  bool Turn(std::string_view line);
  bool Body(const std::vector<std::string_view>& body, TGcgTurn& turn);
  bool Single(std::string_view token, TGcgTurn& turn);
  bool Withdraw(const TGcgTurn& marker);
  int SeatOf(std::string_view nick);
  bool Fail(std::string why) {
    Error = std::move(why);
    return false;
  }
};

bool TGcgParser::Line(std::string_view line) {
  // Counted before reading, so turns, racks and errors carry line numbers starting at 1.
  ++File.Lines;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.starts_with('#')) return Pragma(line);
  if (line.starts_with('>')) return Turn(line);
  return true;  // blank, or the text of a note going on
}

bool TGcgParser::Pragma(std::string_view line) {
  const std::size_t space = std::min(line.find_first_of(" \t"), line.size());
  const std::string_view name = line.substr(0, space);
  const std::string_view value = Trim(line.substr(space));
  const bool numbered = name.size() > 1 && name.back() >= '1' && name.back() <= '0' + kSeats;
  const int seat = numbered ? name.back() - '0' : 0;
  if (numbered && name.substr(0, name.size() - 1) == "#player") return Player(seat, value);
  if (numbered && name.substr(0, name.size() - 1) == "#rack") {
    std::vector<std::uint8_t> tiles;
    if (!ReadGcgTiles(value, tiles) || tiles.size() > kRackSize) return false;
    // A later line for the same seat replaces the earlier one.
    File.RacksNow[seat - 1] = tiles;
    File.RackLines[seat - 1] = File.Lines;
    return true;
  }
  return !name.starts_with("#kem-") || KemPragma(name, value);
}

bool TGcgParser::Player(int seat, std::string_view value) {
  const std::vector<std::string_view> tokens = Tokens(value);
  // A seat is named once; one already claimed by the nick of a turn line counts as named.
  if (tokens.empty() || !File.Nicks[seat - 1].empty()) return false;
  // Turns find their seat by nick alone, so two equal nicks would send all moves to one seat.
  if (std::find(File.Nicks.begin(), File.Nicks.end(), tokens[0]) != File.Nicks.end()) {
    return Fail("Dw\xF3" "ch graczy o tej samej nazwie: " + std::string(tokens[0]));
  }
  const std::string_view name = Trim(value.substr(tokens[0].size()));
  File.Nicks[seat - 1] = tokens[0];
  // A player without a full name gets the nick, because an empty name means that the seat is not
  // in play.
  File.Names[seat - 1] = name.empty() ? tokens[0] : name;
  return true;
}

bool TGcgParser::KemPragma(std::string_view name, std::string_view value) {
  long long number = 0;
  if (name == kGcgSeed) {
    if (!ReadNumber(value, 0, UINT32_MAX, number)) return false;
    File.Seed = static_cast<std::uint32_t>(number);
  } else if (name == kGcgDictionary) {
    if (value.empty()) return false;
    File.Dictionary = value;
  } else if (name == kGcgLevel) {
    if (!ReadNumber(value, 1, kLevelSix + 1, number)) return false;
    // The file counts levels from 1 and the settings from 0.
    File.Level = static_cast<std::uint8_t>(number - 1);
  } else if (name == kGcgComputer) {
    if (!ReadNumber(value, 1, kSeats, number)) return false;
    File.Computer[number - 1] = true;
  } else if (name == kGcgTime) {
    return Time(value);
  }
  return true;  // a pragma of a later version
}

// Seconds per move and per game: one of the menu's choices, or 0 for none.
bool TGcgParser::Time(std::string_view value) {
  const std::vector<std::string_view> tokens = Tokens(value);
  long long move = 0;
  long long game = 0;
  // Besides the range, the values must be whole steps of 30 and 300 seconds, or the divisions
  // below would round them to another choice.
  if (tokens.size() != 2 || !ReadNumber(tokens[0], 0, kTimeForMoveUnlimited * 30, move) ||
      !ReadNumber(tokens[1], 0, kTimeForGameUnlimited * 300, game) || move % 30 != 0 || game % 300 != 0) {
    return false;
  }
  // 30 seconds is choice 0, 60 seconds is choice 1, and 0 turns into the unlimited choice; games
  // do the same in steps of 300.
  File.TimeForMove = static_cast<std::uint8_t>(move == 0 ? kTimeForMoveUnlimited : move / 30 - 1);
  File.TimeForGame = static_cast<std::uint8_t>(game == 0 ? kTimeForGameUnlimited : game / 300 - 1);
  return true;
}

// A nick no "#player" line named takes the first free seat.
int TGcgParser::SeatOf(std::string_view nick) {
  auto found = std::find(File.Nicks.begin(), File.Nicks.end(), nick);
  // Free seats have an empty nick, so searching for an empty string finds the first of them.
  if (found == File.Nicks.end()) found = std::find(File.Nicks.begin(), File.Nicks.end(), std::string());
  if (found == File.Nicks.end()) {
    Fail("Wi\xEA" "cej ni\xBF " + std::to_string(kSeats) + " graczy");
    return 0;
  }
  const auto seat = static_cast<int>(found - File.Nicks.begin());
  // Stores the nick as the name too, which puts the new seat in play.
  if (found->empty()) File.Names[seat] = File.Nicks[seat] = nick;
  return seat + 1;
}

bool TGcgParser::Turn(std::string_view line) {
  const std::size_t colon = line.find(':');
  // An empty nick is refused because SeatOf would match it to a free seat.
  if (colon == std::string_view::npos || Trim(line.substr(1, colon - 1)).empty()) return false;
  TGcgTurn turn;
  turn.Line = File.Lines;
  turn.Seat = SeatOf(Trim(line.substr(1, colon - 1)));
  if (turn.Seat == 0) return false;
  std::vector<std::string_view> tokens = Tokens(line.substr(colon + 1));
  // The total is optional: a number after the move's own, which may carry a sign.
  if (tokens.size() >= 2 && !tokens.back().starts_with('+') && IsNumber(tokens.back()) &&
      IsNumber(tokens[tokens.size() - 2])) {
    // "+24 124" loses its 124. In "-3 +0" the plus on the last number keeps it as the score;
    // otherwise the exchange count would be taken for the score.
    tokens.pop_back();
  }
  long long score = 0;
  if (tokens.empty() || !ReadNumber(tokens.back(), INT32_MIN, INT32_MAX, score)) return false;
  turn.Score = static_cast<std::int32_t>(score);
  tokens.pop_back();
  if (!Body(tokens, turn)) return false;
  // The marker is not stored as a turn of its own; its score has to be readable but is not used.
  if (turn.Withdrawn) return Withdraw(turn);
  File.Turns.push_back(std::move(turn));
  return true;
}

// "[RACK] 8H WORD", "[RACK] -TILES", "[RACK] -", "[RACK] --", "RACK (RACK)", "(RACK)".
bool TGcgParser::Body(const std::vector<std::string_view>& body, TGcgTurn& turn) {
  std::size_t at = 0;
  // Tells a leading rack from a move: in "8H WORD" the first token has a digit and is a square,
  // while in "ABC? 8H WORD" it has none and is a rack.
  if (body.size() >= 2 && !body[0].starts_with('-') && !body[0].starts_with('(') && !HasDigit(body[0])) {
    std::vector<std::uint8_t> rack;
    if (!ReadGcgTiles(body[0], rack) || rack.size() > kRackSize) return false;
    turn.Rack = std::move(rack);
    at = 1;
  }
  if (body.size() == at + 1) return Single(body[at], turn);
  if (body.size() != at + 2) return false;
  std::string square(body[at]);
  // Column letters are put in lower case before ReadSquare, so "8H" and "8h" are read alike.
  std::transform(square.begin(), square.end(), square.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  turn.Kind = TGcgTurnKind::Laying;
  return ReadSquare(square, turn.Square) && ReadWord(body[at + 1], turn.Word);
}

bool TGcgParser::Single(std::string_view token, TGcgTurn& turn) {
  long long count = 0;
  // The order of tests matters: "--" and "-" also begin with a minus and would otherwise be taken
  // for exchanges.
  if (token == "--") {
    turn.Withdrawn = true;
  } else if (token == "-") {
    turn.Kind = TGcgTurnKind::Pass;
  } else if (token.starts_with('-')) {
    turn.Kind = TGcgTurnKind::Exchange;
    // "-3" is a count and leaves Tiles empty, which the replay takes as any three tiles; "-ABC"
    // names them and the count follows from that.
    if (ReadNumber(token.substr(1), 1, kRackSize, count)) {
      turn.Count = static_cast<int>(count);
      return true;
    }
    if (!ReadGcgTiles(token.substr(1), turn.Tiles) || turn.Tiles.size() > kRackSize) return false;
    turn.Count = static_cast<int>(turn.Tiles.size());
  } else if (token.size() >= 2 && token.starts_with('(') && token.ends_with(')')) {
    const bool tiles = ReadGcgTiles(token.substr(1, token.size() - 2), turn.Tiles);
    // Text that is not tiles, such as "(time)", is an adjustment. For real tiles the rack decides:
    // "AB (AB)" is the seat's own rest, "(AB)" alone is what it gained.
    turn.Kind = !tiles ? TGcgTurnKind::Adjustment : turn.Rack ? TGcgTurnKind::RackLeft : TGcgTurnKind::RacksOut;
    return !tiles || turn.Tiles.size() <= kMostTilesOut;
  } else {
    return false;
  }
  return true;
}

// "--" takes off the seat's laying move just before it.
bool TGcgParser::Withdraw(const TGcgTurn& marker) {
  // Searches from the end, past adjustments. The move found must be a laying by the same seat and
  // not withdrawn before, so a second "--" in a row fails.
  auto last = std::find_if(File.Turns.rbegin(), File.Turns.rend(),
                           [](const TGcgTurn& t) { return t.Kind != TGcgTurnKind::Adjustment; });
  if (last == File.Turns.rend() || last->Seat != marker.Seat || last->Kind != TGcgTurnKind::Laying ||
      last->Withdrawn) {
    return Fail("Wycofany ruch (--) nie idzie po ruchu tego gracza");
  }
  last->Withdrawn = true;
  return true;
}

}  // namespace

bool ReadGcgTiles(std::string_view cp1250, std::vector<std::uint8_t>& tiles) {
  tiles.clear();
  for (const char c : cp1250) {
    const std::uint8_t letter = LetterCode(static_cast<unsigned char>(c));
    if (c == '?') {
      // Upper case is required: lower-case text is refused, which is how Single tells a remark in
      // parentheses from tiles. After a false, `tiles` may hold the part read so far.
      tiles.push_back(kBlank);
    } else if (letter != 0 && c == LetterUpperChar(letter)) {
      tiles.push_back(letter);
    } else {
      return false;
    }
  }
  return true;
}

TGcgRead ReadGcg(std::string_view text) {
  // A UTF-8 byte order mark would hide the "#" or ">" that opens the first line.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  // A file that is not UTF-8 is taken as Windows-1250, the program's own code page.
  const std::string cp1250 = IsValidUtf8(text) ? Utf8ToCp1250(text, '\x7F') : std::string(text);
  TGcgParser parser;
  // The bound includes size(), so a last line without a newline is read; after a final newline one
  // more empty line is read and counted.
  for (std::size_t at = 0; at <= cp1250.size();) {
    const std::size_t end = std::min(cp1250.find('\n', at), cp1250.size());
    if (!parser.Line(std::string_view(cp1250).substr(at, end - at))) {
      return {std::nullopt, parser.File.Lines, parser.Error};
    }
    at = end + 1;
  }
  return {std::move(parser.File), 0, {}};
}

}  // namespace kem
