/*
 * Turns a game into the view one player may have of it, carries that view as bytes and rebuilds it
 * on the other side. TakeSnapshot copies the permitted fields and masks racks, EncodeSnapshotBody
 * flattens the result, and EncodeNetSnapshot cuts the bytes into numbered parts. On arrival
 * TSnapshotAssembler joins the parts and passes the whole to DecodeSnapshotBody, which checks
 * seats, position, racks and tile totals before it returns anything. A hidden rack travels as an
 * empty rack plus a tile count.
 */
#include "net/net_snapshot.h"

#include <algorithm>

#include "net/peer_text.h"
#include "rules/seats.h"
#include "savegame/game_file.h"
#include "savegame/position_check.h"
#include "settings/settings_layout.h"

namespace kem {
namespace {

// Part number and count travel in one byte each; a count of 256 would wrap to 0.
constexpr std::size_t kMaxParts = 255;

bool Hidden(const TRack& rack) { return std::find(rack.begin(), rack.end(), kHiddenTile) != rack.end(); }

// Seat n is "Brak", "Komputer", or the n-th entry after them, named in SeatNames.
std::uint8_t OwnEntry(int seat) { return static_cast<std::uint8_t>(kControllerFirstName + seat - 1); }

// A person may sit only under the seat's own entry: seat 2 may hold kControllerFirstName + 1, but
// not the entry of seat 3.
bool SeatsAgree(const TGameSnapshot& snapshot) {
  for (int seat = 1; seat <= kSeats; ++seat) {
    const std::uint8_t controller = snapshot.Settings.PlayerController[seat - 1];
    const std::string& name = snapshot.SeatNames[seat - 1];
    const bool person = controller == OwnEntry(seat);
    if (!person && controller != kControllerNone && controller != kControllerComputer) return false;
    // Refuses both a person without a name and a name on a seat that has no person.
    if (person == name.empty()) return false;
  }
  return true;
}

// Racks of seats out of play are empty; a hidden rack shows nothing but its size.
bool RacksAgree(const TGameState& wire, const TGameSettings& settings, const std::array<std::uint8_t, kSeats>& hidden) {
  for (int seat = 1; seat <= kSeats; ++seat) {
    const int shown = TilesOn(wire.Player(seat).Rack);
    const int kept = hidden[seat - 1];
    // The count comes from the wire, so it is bounded here, before HideRack writes that many
    // tiles.
    if (kept > kRackSize || (kept > 0 && shown > 0)) return false;
    if (!SeatInPlay(settings, seat) && shown + kept > 0) return false;
  }
  return true;
}

// Board and shown racks within the tile set, and with the hidden tiles and the bag
// exactly the whole set.
bool TilesAddUp(const TGameState& wire, const std::array<std::uint8_t, kSeats>& hidden) {
  // Tile codes index this array directly, so DecodeSnapshotBody calls this only after
  // PositionShapeFault has found nothing.
  std::array<int, kLetterCount + 1> count{};
  int total = wire.BagCount;
  for (int seat = 1; seat <= kSeats; ++seat) {
    total += hidden[seat - 1];
    for (const std::uint8_t tile : wire.Player(seat).Rack) {
      if (tile != kNoTile) ++count[tile];
    }
  }
  for (int cell = 0; cell < kBoardCells; ++cell) {
    // A blank on the board counts as a blank, whatever letter it was played as.
    if (wire.FieldKinds[cell] == kFieldBlankTile) ++count[kBlank];
    if (wire.FieldKinds[cell] == kFieldLetterTile) ++count[wire.Letters[cell]];
  }
  for (int code = 0; code <= kLetterCount; ++code) {
    // The total alone would not do: one tile too many of a letter could be offset by one too few
    // of another.
    if (count[code] > TileCount(static_cast<std::uint8_t>(code))) return false;
    total += count[code];
  }
  return total == kFullBag;
}

// The position on the wire: no bag order, no seed, a hidden rack empty.
TGameState WirePosition(const TGameState& game, std::array<std::uint8_t, kSeats>& hidden) {
  TGameState wire = game;
  wire.BagTiles.fill(0);
  wire.Random.Seed = 0;
  for (int seat = 1; seat <= kSeats; ++seat) {
    TRack& rack = wire.Player(seat).Rack;
    // Counted before the rack is emptied below; a rack without any kHiddenTile is sent as it is,
    // with a count of 0.
    hidden[seat - 1] = Hidden(rack) ? static_cast<std::uint8_t>(TilesOn(rack)) : 0;
    if (hidden[seat - 1] > 0) rack.fill(kNoTile);
  }
  return wire;
}

// Tiles are packed to the front, so a hidden rack does not tell where the gaps were.
void HideRack(TRack& rack, int tiles) {
  rack.fill(kNoTile);
  std::fill_n(rack.begin(), tiles, kHiddenTile);
}

}  // namespace

TRack HiddenRack(const TRack& rack) {
  TRack hidden;
  HideRack(hidden, TilesOn(rack));
  return hidden;
}

// Settings are compared by their encoded block, so a difference the block does not carry does not
// count.
bool TGameSnapshot::operator==(const TGameSnapshot& other) const {
  return EncodeGameBlock(Settings) == EncodeGameBlock(other.Settings) && SeatNames == other.SeatNames &&
         Game == other.Game && Lines == other.Lines;
}

TGameSnapshot TakeSnapshot(const TGameState& game, const TGameRecord& record,
                           const TGameSettings& settings, const TSeatLists& seats,
                           const std::array<bool, kSeats>& shown) {
  TGameSnapshot snapshot;
  // The round trip keeps only what the block carries, which is all a receiver could decode.
  DecodeGameBlock(EncodeGameBlock(settings), snapshot.Settings);
  for (int seat = 1; seat <= kSeats; ++seat) {
    std::uint8_t& controller = snapshot.Settings.PlayerController[seat - 1];
    // Empty and computer seats keep their controller and an empty name, as SeatsAgree demands.
    if (controller < kControllerFirstName) continue;
    controller = OwnEntry(seat);
    snapshot.SeatNames[seat - 1] = SeatName(settings, seats, seat);
  }
  // Copied field by field so that the bag's order and the random seed stay out of the snapshot.
  TGameState& copy = snapshot.Game;
  copy.BagCount = game.BagCount;
  copy.CurrentSeat = game.CurrentSeat;
  copy.Players = game.Players;
  copy.FieldKinds = game.FieldKinds;
  copy.Letters = game.Letters;
  copy.NewTiles = game.NewTiles;
  copy.GameOver = game.GameOver;
  copy.MoveLimit = game.MoveLimit;
  copy.GameLimit = game.GameLimit;
  for (int seat = 1; seat <= kSeats; ++seat) {
    TRack& rack = copy.Player(seat).Rack;
    if (!SeatInPlay(settings, seat)) {
      rack.fill(kNoTile);  // whatever an empty seat kept from an earlier game
    } else if (!shown[seat - 1] && !game.GameOver) {  // at the end the record tells them
      // TilesOn is evaluated before the call, so the count is taken before HideRack clears the
      // same rack.
      HideRack(rack, TilesOn(rack));
    }
  }
  snapshot.Lines = record.Lines;
  return snapshot;
}

TSessionSeatLists SnapshotSeatLists(const TGameSnapshot& snapshot, std::string localName) {
  std::vector<TSessionPlayer> players;
  // Seats without a person are added too, with an empty name, so that the n-th entry stays the one
  // OwnEntry(n) points to.
  for (int seat = 1; seat <= kSeats; ++seat) players.push_back({seat, snapshot.SeatNames[seat - 1]});
  return TSessionSeatLists(std::move(players), std::move(localName));
}

TWireBytes EncodeSnapshotBody(const TGameSnapshot& snapshot) {
  TWireWriter out;
  out.Bytes(EncodeGameBlock(snapshot.Settings));
  for (const std::string& name : snapshot.SeatNames) out.Text(name, kMaxNameLength);
  std::array<std::uint8_t, kSeats> hidden{};
  // WirePosition also fills `hidden`, so the counts can be written only after this call.
  PutPosition(out, WirePosition(snapshot.Game, hidden));
  out.Bytes(hidden);
  // The line count is a 16-bit field; lines past 65535 are left out.
  const std::size_t lines = std::min<std::size_t>(snapshot.Lines.size(), 0xFFFF);
  out.U16(static_cast<std::uint16_t>(lines));
  for (std::size_t i = 0; i < lines; ++i) out.Text(snapshot.Lines[i], kRecordLineMax);
  return out.Take();
}

std::optional<TGameSnapshot> DecodeSnapshotBody(std::span<const std::uint8_t> body) {
  TWireReader in(body);
  TGameSnapshot snapshot;
  TGameBlockBytes block{};
  const auto blockBytes = in.Bytes(block.size());
  std::copy(blockBytes.begin(), blockBytes.end(), block.begin());
  DecodeGameBlock(block, snapshot.Settings);
  for (std::string& name : snapshot.SeatNames) name = PrintableText(in.Text(kMaxNameLength));
  TGameState wire = TakePosition(in);
  std::array<std::uint8_t, kSeats> hidden{};
  const auto hiddenBytes = in.Bytes(hidden.size());
  std::copy(hiddenBytes.begin(), hiddenBytes.end(), hidden.begin());
  // Checking Ok() each round ends the loop once a body runs short, whatever count it announced.
  for (std::uint16_t n = in.U16(); in.Ok() && n > 0; --n) snapshot.Lines.push_back(in.Text(kRecordLineMax));
  if (!in.Done() || !SeatsAgree(snapshot)) return std::nullopt;
  wire.BagTiles.fill(0);  // not meaningful; a shape check must not trip on them
  wire.Random.Seed = 0;
  // The checks run while hidden racks are still empty: kHiddenTile is no letter code and would
  // index past TilesAddUp's counts. HideRack puts the markers in afterwards.
  if (PositionShapeFault(wire, snapshot.Settings) || !RacksAgree(wire, snapshot.Settings, hidden) ||
      !TilesAddUp(wire, hidden)) {
    return std::nullopt;
  }
  for (int seat = 1; seat <= kSeats; ++seat) {
    if (hidden[seat - 1] > 0) HideRack(wire.Player(seat).Rack, hidden[seat - 1]);
  }
  snapshot.Game = wire;
  return snapshot;
}

std::vector<TWireBytes> EncodeNetSnapshot(const TGameSnapshot& snapshot) {
  const TWireBytes body = EncodeSnapshotBody(snapshot);
  // Rounds up: a body one byte longer than a part needs two, one of exactly a part's size needs
  // one.
  const std::size_t count = (body.size() + kNetSnapshotPartBytes - 1) / kNetSnapshotPartBytes;
  if (count > kMaxParts) return {};
  std::vector<TWireBytes> messages;
  for (std::size_t part = 0; part < count; ++part) {
    const std::size_t from = part * kNetSnapshotPartBytes;
    const std::size_t n = std::min(kNetSnapshotPartBytes, body.size() - from);
    const auto bytes = std::span(body).subspan(from, n);
    messages.push_back(EncodeNetSnapshotPart({static_cast<std::uint8_t>(part), static_cast<std::uint8_t>(count),
                                              TWireBytes(bytes.begin(), bytes.end())}));
  }
  return messages;
}

void TSnapshotAssembler::Reset() {
  bytes_.clear();
  next_ = 0;
  count_ = 0;
}

std::optional<TGameSnapshot> TSnapshotAssembler::Feed(std::span<const std::uint8_t> message) {
  const auto part = DecodeNetSnapshotPart(message);
  if (part && part->Part == 0) {
    Reset();
    count_ = part->Count;
  }
  // After a Reset only part 0 matches next_, so the rest of a broken run is ignored until a new
  // snapshot starts.
  if (!part || part->Part != next_ || part->Count != count_) {
    Reset();
    return std::nullopt;
  }
  bytes_.insert(bytes_.end(), part->Bytes.begin(), part->Bytes.end());
  // With a count of 3, parts 0 and 1 leave next_ at 1 and 2; part 2 makes it 3 and the body is
  // decoded.
  if (++next_ < count_) return std::nullopt;
  auto snapshot = DecodeSnapshotBody(bytes_);
  Reset();
  return snapshot;
}

}  // namespace kem
