/*
 * Writes a saved game as GCG text, from the head to the racks at the end. One TGcgWriter goes
 * through all the steps and gathers the text and each seat's running total. Moves must be written
 * in the order they were played and before WriteEnd, because each Turn adds to the total that the
 * seat's next line starts from.
 */
#include "savegame/gcg_export.h"

#include <array>

#include "rules/end_of_game.h"
#include "rules/move_evaluation.h"
#include "rules/move_text.h"
#include "savegame/gcg_format.h"
#include "text/cp1250.h"

namespace kem {
namespace {

struct TGcgWriter {
  const TSavedGame& Saved;
  std::array<std::string, kSeats> Nicks{};
  std::array<std::int32_t, kSeats> Totals{};
  std::string Text;

  // ">nick: BODY SCORE TOTAL", the seat's total moved on by `score`.
  void Turn(int seat, const std::string& body, std::int32_t score) {
    // Seats count from 1, the arrays from 0. A score of 24 on a total of 100 gives "+24 124"; a
    // negative score brings its own minus, and 0 becomes "+0".
    std::int32_t& total = Totals[seat - 1];
    total += score;
    Text += ">" + Nicks[seat - 1] + ": " + body + " " + (score < 0 ? "" : "+") + std::to_string(score) + " " +
            std::to_string(total) + "\n";
  }
};

bool InPlay(const TSavedGame& saved, int seat) { return saved.Seats[seat - 1].Kind != TSeatKind::Empty; }

std::string BaseNick(const TSavedGame& saved, int seat) {
  std::string nick = Cp1250ToUtf8(saved.Seats[seat - 1].Name.Get());
  for (char& c : nick) {
    // These are ASCII bytes, which never occur inside a longer UTF-8 sequence, so replacing them
    // after the conversion cannot split a letter.
    if (c == ' ' || c == ':' || c == '\t') c = '_';
  }
  return nick.empty() ? "Gracz_" + std::to_string(seat) : nick;
}

// A GCG nick has no spaces and no colon; seats of one name get their numbers.
std::array<std::string, kSeats> Nicks(const TSavedGame& saved) {
  std::array<std::string, kSeats> nicks{};
  for (int seat = 1; seat <= kSeats; ++seat) {
    nicks[seat - 1] = BaseNick(saved, seat);
    for (int other = 1; other <= kSeats; ++other) {
      // Compares the plain nicks, not the numbered ones, so both sides of a clash get a number:
      // Anna at seats 1 and 3 gives Anna_1 and Anna_3. "A B" and "A_B" clash too.
      if (other != seat && InPlay(saved, other) && BaseNick(saved, other) == BaseNick(saved, seat)) {
        nicks[seat - 1] += "_" + std::to_string(seat);
        break;
      }
    }
  }
  return nicks;
}

void WriteHead(TGcgWriter& out) {
  const TSavedGame& saved = out.Saved;
  out.Text = "#character-encoding UTF-8\n";
  for (int seat = 1; seat <= kSeats; ++seat) {
    if (!InPlay(saved, seat)) continue;
    out.Text += "#player" + std::to_string(seat) + " " + out.Nicks[seat - 1] + " " +
                Cp1250ToUtf8(saved.Seats[seat - 1].Name.Get()) + "\n";
  }
  out.Text += std::string(kGcgSeed) + " " + std::to_string(saved.Record.StartSeed) + "\n";
  if (!saved.Settings.Dictionary.Get().empty()) {
    out.Text += std::string(kGcgDictionary) + " " + Cp1250ToUtf8(saved.Settings.Dictionary.Get()) + "\n";
  }
  out.Text += std::string(kGcgTime) + " " + std::to_string(saved.Game.MoveLimit) + " " +
              std::to_string(saved.Game.GameLimit) + "\n";
  out.Text += std::string(kGcgLevel) + " " + std::to_string(saved.Settings.CPULevel + 1) + "\n";
  for (int seat = 1; seat <= kSeats; ++seat) {
    if (saved.Seats[seat - 1].Kind == TSeatKind::Computer) {
      out.Text += std::string(kGcgComputer) + " " + std::to_string(seat) + "\n";
    }
  }
}

// "8H K.T": the main word from its square, a tile that lay there before as ".".
std::string LaidWord(const TGameState& before, const std::string& moveText) {
  const std::string text = MoveLineText(moveText);
  const std::size_t space = text.find(' ');
  TSquare square;
  if (space == std::string::npos || !ReadSquare(text.substr(0, space), square)) return text;
  // The word ends at the first '/' after the square; when there is none, the count is far too
  // large and substr stops at the end of the text.
  const std::string word = text.substr(space + 1, text.find('/', space) - space - 1);
  std::string gcg = GcgSquare(square.X, square.Y, square.AlongRow) + " ";
  for (std::size_t n = 0; n < word.size(); ++n) {
    const int x = square.X + (square.AlongRow ? static_cast<int>(n) : 0);
    const int y = square.Y + (square.AlongRow ? 0 : static_cast<int>(n));
    const auto byte = static_cast<unsigned char>(word[n]);
    const std::uint8_t letter = LetterCode(byte);
    // The move text shows a plain tile as LetterChar and a blank's letter as another character;
    // GCG has it the other way round, so GcgTile must be told which it is.
    const bool onBlank = byte != static_cast<unsigned char>(LetterChar(letter));
    // Has to stay ahead of the board lookup below, which needs a square on the board.
    if (x >= kBoardSize || y >= kBoardSize || letter == 0) return text;
    gcg += before.Letters[FieldIndex(x, y)] != 0 ? std::string(".") : GcgTile(letter, onBlank);
  }
  return gcg;
}

void WriteMove(TGcgWriter& out, const TPlayedMove& played) {
  const TRack& rack = played.Rack();
  std::string exchanged;
  int laid = 0;
  for (int i = 0; i < kRackSize; ++i) {
    const std::uint8_t state = played.Move.Slots[i].State;
    laid += state == kSlotOnBoard;
    if (state == kSlotExchange && rack[i] != kNoTile) exchanged += GcgTile(rack[i]);
  }
  const std::string head = GcgRack(rack) + " ";
  const int seat = played.Move.Seat;
  // No tile laid means an exchange or a pass: the exchanged tiles follow the "-", which stands
  // alone for a pass.
  if (laid == 0) {
    out.Turn(seat, head + "-" + exchanged, 0);
    return;
  }
  // DescribeMove gets a copy to leave its MoveText in. LaidWord takes the untouched position,
  // because new tiles already on the board would turn into dots.
  TGameState before = played.Before;
  const TMoveValue value = DescribeMove(before, played.Move);
  out.Turn(seat, head + LaidWord(played.Before, before.MoveText), value.Score);
}

// Each rack left costs its seat its value, and the seat that went out gains it.
void WriteEnd(TGcgWriter& out) {
  const TGameState& game = out.Saved.Game;
  const int seatOut = SeatGoneOut(out.Saved.Settings, game);
  for (int seat = 1; seat <= kSeats; ++seat) {
    const TRack& rack = game.Player(seat).Rack;
    if (!InPlay(out.Saved, seat) || TilesOn(rack) == 0) continue;
    const std::string tiles = "(" + GcgRack(rack) + ")";
    out.Turn(seat, GcgRack(rack) + " " + tiles, -RackValue(rack));
    // The seat that went out gets a line for each rack: racks worth 8 and 5 bring it +8 and then
    // +5. With no such seat the racks are only taken off.
    if (seatOut != 0) out.Turn(seatOut, tiles, RackValue(rack));
  }
}

void WriteRacksInPlay(TGcgWriter& out) {
  for (int seat = 1; seat <= kSeats; ++seat) {
    if (!InPlay(out.Saved, seat)) continue;
    out.Text += "#rack" + std::to_string(seat) + " " + GcgRack(out.Saved.Game.Player(seat).Rack) + "\n";
  }
}

}  // namespace

std::string ExportGcg(const TSavedGame& saved) {
  TGcgWriter out{saved, Nicks(saved), {}, {}};
  WriteHead(out);
  for (const TPlayedMove& played : saved.Record.Moves) {
    // The seat indexes the nicks and totals, so a move with a number outside the seats is left
    // out.
    if (played.Move.Seat >= 1 && played.Move.Seat <= kSeats) WriteMove(out, played);
  }
  if (saved.Game.GameOver) {
    WriteEnd(out);
  } else {
    WriteRacksInPlay(out);
  }
  return out.Text;
}

}  // namespace kem
