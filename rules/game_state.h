// One game while it is played: board, live field kinds, bag, seats, and the move
// record through which every move reaches the rules.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "rules/game_random.h"
#include "text/alphabet.h"

namespace kem {

using TBoard = std::array<std::uint8_t, kBoardCells>;  // [x * 15 + y]
using TRack = std::array<std::uint8_t, 7>;             // 0 blank, 1..32 letter, 255 empty

inline constexpr int kRackSize = 7;
inline constexpr int kSeats = 4;

struct TPlayerState {
  std::int32_t Score = 0;
  TRack Rack{};
  std::int32_t GameClock = 0;  // seconds left of the per-game limit
  std::int32_t MoveClock = 0;  // seconds left for the current move
  std::uint8_t ConsecutivePasses = 0;
  std::uint8_t ExchangesLeft = 0;

  bool operator==(const TPlayerState&) const = default;
};

// Where the player has put the tile of one rack slot in the move being prepared.
enum SlotState : std::uint8_t {
  kSlotOnBoard = 0,   // x, y: the field
  kSlotInRack = 1,    // x: the rack position after the move
  kSlotExchange = 2,  // x: place in the exchange row
  kSlotLifted = 3,    // only inside one drag step of the screen
  kSlotEmpty = 255,   // no tile in this rack slot
};

struct TMoveSlot {
  std::uint8_t State = kSlotEmpty;
  std::uint8_t X = 0;
  std::uint8_t Y = 0;

  bool operator==(const TMoveSlot&) const = default;
};

// 29 bytes, copied byte for byte into network messages: the seat, seven slots
// (state, x, y) and seven blank letters. Slot i is the tile of rack slot i.
struct TMoveRecord {
  std::uint8_t Seat = 0;
  std::array<TMoveSlot, kRackSize> Slots{};
  std::array<std::uint8_t, kRackSize> BlankLetters{};  // 1..32 chosen for a blank, 0 none

  bool operator==(const TMoveRecord&) const = default;
};

inline constexpr std::size_t kMoveRecordSize = 29;
using TMoveRecordBytes = std::array<std::uint8_t, kMoveRecordSize>;
TMoveRecordBytes EncodeMoveRecord(const TMoveRecord& record);
TMoveRecord DecodeMoveRecord(const TMoveRecordBytes& bytes);

struct TGameState {
  std::int32_t BagCount = 0;
  // Positions 1..BagCount are valid (index 0 unused); the next tile drawn is the last.
  std::array<std::uint8_t, kFullBag + 1> BagTiles{};
  std::uint8_t CurrentSeat = 1;
  std::array<TPlayerState, kSeats> Players{};  // seats 1..4, see Player()
  TBoard FieldKinds{};  // live field kinds
  TBoard Letters{};     // 0 empty, 1..32 the letter lying there (a blank's chosen letter)
  TBoard NewTiles{};    // 1 for each field filled by the last move
  TMoveRecord LocalMove;
  bool Paused = false;
  bool WaitingForHost = false;
  bool GameOver = false;
  bool Observer = false;
  std::int32_t MoveLimit = 0;  // seconds, 0 = unlimited
  std::int32_t GameLimit = 0;  // seconds, 0 = unlimited
  std::string BadWords;        // Windows-1250
  std::string MoveText;        // Windows-1250
  TGameRandom Random;

  TPlayerState& Player(int seat) { return Players[seat - 1]; }
  const TPlayerState& Player(int seat) const { return Players[seat - 1]; }

  bool operator==(const TGameState&) const = default;
};

// Fills the bag with the full tile set in letter-code order (blanks first), unshuffled.
void FillBag(TGameState& game);

// Shuffles bag positions 1..BagCount with the game's generator.
void ShuffleBag(TGameState& game);

// The last tile of the bag, or 255 (and nothing changes) when the bag is empty.
std::uint8_t DrawTile(TGameState& game);

// Puts a tile back and reshuffles the whole bag.
void ReturnTile(TGameState& game, std::uint8_t tile);

// The number of tiles on `rack`.
int TilesOn(const TRack& rack);

// Makes `record` belong to `seat` with every tile of that seat's rack in its own slot;
// y keeps its previous value. Passing to another seat clears the blank letters.
void ResetMoveRecord(TMoveRecord& record, const TGameState& game, int seat);

}  // namespace kem
