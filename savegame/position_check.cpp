#include "savegame/position_check.h"

#include "rules/move_record_check.h"
#include "rules/seats.h"

namespace kem {
namespace {

constexpr std::int32_t kLimitMax = 24 * 3600;
// No game comes near it: at most 100 laying moves of some thousands of points each.
// Far enough from the int32 range that no move or end of game can overflow it.
constexpr std::int32_t kScoreMax = 10'000'000;
// The clocks count seconds down, below zero in overtime; a billion seconds leaves
// decades before a count down could overflow.
constexpr std::int32_t kClockMax = 1'000'000'000;

bool Within(std::int32_t value, std::int32_t limit) { return value >= -limit && value <= limit; }

bool TileCode(std::uint8_t code) { return code <= kLetterCount; }

// A field is untouched layout, or holds a tile: a letter, or a blank with its letter.
const char* FieldFault(const TGameState& game, int x, int y) {
  const int cell = FieldIndex(x, y);
  const std::uint8_t kind = game.FieldKinds[cell];
  const std::uint8_t letter = game.Letters[cell];
  if (game.NewTiles[cell] > 1) return "nieprawid\xB3owa plansza";
  if (kind == kFieldLetterTile || kind == kFieldBlankTile) {
    if (letter >= 1 && letter <= kLetterCount) return nullptr;
    return kind == kFieldBlankTile ? "blank bez litery" : "p\xB3ytka bez litery";
  }
  return kind == LayoutFieldKind(x, y) && letter == 0 ? nullptr : "nieprawid\xB3owa plansza";
}

// Every tile of the set in exactly one place.
bool TilesAddUp(const TGameState& game, const TGameSettings& settings) {
  std::array<int, kLetterCount + 1> count{};
  for (int i = 1; i <= game.BagCount; ++i) ++count[game.BagTiles[i]];
  for (int seat = 1; seat <= kSeats; ++seat) {
    if (!SeatInPlay(settings, seat)) continue;
    for (const std::uint8_t tile : game.Player(seat).Rack) {
      if (tile != kNoTile) ++count[tile];
    }
  }
  for (int cell = 0; cell < kBoardCells; ++cell) {
    const std::uint8_t kind = game.FieldKinds[cell];
    if (kind == kFieldBlankTile) ++count[kBlank];
    if (kind == kFieldLetterTile) ++count[game.Letters[cell]];
  }
  for (int code = 0; code <= kLetterCount; ++code) {
    if (count[code] != TileCount(static_cast<std::uint8_t>(code))) return false;
  }
  return true;
}

const char* SeatsFault(const TGameState& game, const TGameSettings& settings) {
  if (game.CurrentSeat < 1 || game.CurrentSeat > kSeats || !SeatInPlay(settings, game.CurrentSeat)) {
    return "nieprawid\xB3owy gracz przy ruchu";
  }
  for (const TPlayerState& player : game.Players) {
    for (const std::uint8_t tile : player.Rack) {
      if (tile != kNoTile && !TileCode(tile)) return "nieprawid\xB3owa p\xB3ytka na stojaku";
    }
    if (player.ExchangesLeft > 3) return "nieprawid\xB3owa liczba wymian";
    if (!Within(player.Score, kScoreMax)) return "nieprawid\xB3owy wynik";
    if (!Within(player.GameClock, kClockMax) || !Within(player.MoveClock, kClockMax)) {
      return "nieprawid\xB3owy limit czasu";
    }
  }
  return nullptr;
}

}  // namespace

const char* PositionShapeFault(const TGameState& game, const TGameSettings& settings) {
  if (game.BagCount < 0 || game.BagCount > kFullBag) return "nieprawid\xB3owa liczba p\xB3ytek";
  for (int i = 1; i <= game.BagCount; ++i) {
    if (!TileCode(game.BagTiles[i])) return "nieprawid\xB3owa p\xB3ytka w worku";
  }
  if (game.MoveLimit < 0 || game.MoveLimit > kLimitMax || game.GameLimit < 0 ||
      game.GameLimit > kLimitMax) {
    return "nieprawid\xB3owy limit czasu";
  }
  if (const char* fault = SeatsFault(game, settings)) return fault;
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) {
      if (const char* fault = FieldFault(game, x, y)) return fault;
    }
  }
  return nullptr;
}

const char* PositionFault(const TGameState& game, const TGameSettings& settings) {
  if (const char* fault = PositionShapeFault(game, settings)) return fault;
  return TilesAddUp(game, settings) ? nullptr : "nieprawid\xB3owa liczba p\xB3ytek";
}

const char* PlayedMoveFault(const TMoveRecord& move, const TGameState& before) {
  if (before.GameOver || move.Seat != before.CurrentSeat || !MoveRecordFits(move, before, true)) {
    return "nieprawid\xB3owy ruch w historii gry";
  }
  return nullptr;
}

}  // namespace kem
