// What a player coming back into a running network game is shown of it: the seats
// and their players, the board, scores, clocks, counters, whose turn it is, the game
// record, the size of the bag, and the racks of that player's own seats only (all of
// them once the game is over, for the results). The
// host sends it as a run of kind-5 messages at every turn boundary while the player
// follows the game this way; the receiver puts the parts together in order.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "net/net_messages.h"
#include "net/session_seats.h"
#include "rules/game_record.h"
#include "rules/game_state.h"
#include "settings/settings_record.h"

namespace kem {

// A tile on another player's rack, whose letter the receiver is not told. Outside
// every letter code, so nothing can take it for a letter.
inline constexpr std::uint8_t kHiddenTile = 254;

// `rack` as one who may not see it is told of it: kHiddenTile for each of its tiles.
TRack HiddenRack(const TRack& rack);

struct TGameSnapshot {
  // The game block counts; seat n's controller is "Brak", "Komputer" or n + 1, the
  // entry of its own player below.
  TGameSettings Settings;
  std::array<std::string, kSeats> SeatNames;  // a person's seat: the name, else ""
  // The bag only by its size (tiles all 0, no seed); a rack not shown holds
  // kHiddenTile for each of its tiles.
  TGameState Game;
  std::vector<std::string> Lines;  // the game record

  bool operator==(const TGameSnapshot& other) const;
};

// `game` as the player of the seats marked in `shown` may see it; once the game is
// over, every rack (the record's last lines list them anyway).
TGameSnapshot TakeSnapshot(const TGameState& game, const TGameRecord& record,
                           const TGameSettings& settings, const TSeatLists& seats,
                           const std::array<bool, kSeats>& shown);

// The seat lists a receiver plays the snapshot's game by.
TSessionSeatLists SnapshotSeatLists(const TGameSnapshot& snapshot, std::string localName);

// The snapshot's bytes: the game block, four names, the position as a saved game
// holds it (bag tiles and seed zero, a rack not shown empty), the number of hidden
// tiles of each rack, the record lines.
TWireBytes EncodeSnapshotBody(const TGameSnapshot& snapshot);
// Nothing unless every part is whole and the position could arise in a game.
std::optional<TGameSnapshot> DecodeSnapshotBody(std::span<const std::uint8_t> body);

// The messages that carry `snapshot`; none when it would need over 255 parts.
std::vector<TWireBytes> EncodeNetSnapshot(const TGameSnapshot& snapshot);

// Puts the parts of one snapshot together as they arrive from the host.
class TSnapshotAssembler {
 public:
  // The snapshot once its last part is in. A part out of order, or one that does
  // not decode, drops what was gathered; part 0 always starts afresh.
  std::optional<TGameSnapshot> Feed(std::span<const std::uint8_t> message);

 private:
  void Reset();

  TWireBytes bytes_;
  int next_ = 0;
  int count_ = 0;
};

}  // namespace kem
