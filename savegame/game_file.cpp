/*
 * Turns a saved game into the bytes of a game file and back. Encoding builds the body first, then
 * puts a header with its length and checksum before it. Decoding checks the header, reads the body
 * in the order PutBody wrote it and lets ContentsFault judge the values, since TakePosition checks
 * nothing. Writer and reader must change together, field by field.
 */
#include "savegame/game_file.h"

#include <algorithm>

#include "rules/move_history.h"
#include "savegame/position_check.h"
#include "settings/settings_layout.h"
#include "text/wire_bytes.h"

namespace kem {
namespace {

// Listed letter by letter so that no terminating zero joins the array: sizeof gives 6, and 6 + 2 +
// 4 + 4 makes the 16 header bytes.
constexpr std::uint8_t kMagic[] = {'K', 'E', 'M', 'G', 'R', 'A'};
static_assert(kGameFileHeaderSize == sizeof kMagic + 2 + 4 + 4);

// The position's fields, each in its own width.
constexpr std::size_t kPlayerSize = 4 + kRackSize + 4 + 4 + 1 + 1;
static_assert(kPlayerSize == sizeof(TPlayerState::Score) + sizeof(TRack) +
                                 sizeof(TPlayerState::GameClock) + sizeof(TPlayerState::MoveClock) +
                                 sizeof(TPlayerState::ConsecutivePasses) +
                                 sizeof(TPlayerState::ExchangesLeft));
// Stops the build when a field changes its width, which would shift the bytes after it in the
// file; the last 1 is the GameOver byte.
static_assert(kPositionSize == sizeof(TGameRandom::Seed) + sizeof(TGameState::BagCount) + kFullBag +
                                   sizeof(TGameState::CurrentSeat) + kSeats * kPlayerSize +
                                   3 * sizeof(TBoard) + sizeof(TGameState::MoveLimit) +
                                   sizeof(TGameState::GameLimit) + 1);
static_assert(kMoveRecordSize == 29 && sizeof(TSavedSeat::Name) == kPlayerNameSize);

const char kDamaged[] = "Plik gry jest uszkodzony lub niepe\xB3ny";
// Far above any real game (one line and one move a turn); a count beyond is damage.
constexpr std::uint32_t kMaxEntries = 1u << 16;

// Fills the array from index `from` on. Only the bytes handed back are copied, so missing ones
// leave the array's own values; the caller learns of a short read from the reader.
template <std::size_t N>
void Take(TWireReader& in, std::array<std::uint8_t, N>& into, std::size_t from = 0) {
  const auto bytes = in.Bytes(N - from);
  std::copy(bytes.begin(), bytes.end(), into.begin() + static_cast<std::ptrdiff_t>(from));
}

void PutBody(TWireWriter& out, const TSavedGame& saved) {
  const TGameRecord& record = saved.Record;
  out.U32(record.StartSeed);
  out.Bytes(EncodeGameBlock(saved.Settings));
  for (const TSavedSeat& seat : saved.Seats) {
    out.U8(static_cast<std::uint8_t>(seat.Kind));
    out.Bytes(EncodePlayerName(seat.Name));
  }
  out.U8(saved.NetworkHost ? 1 : 0);
  PutPosition(out, saved.Game);
  PutPosition(out, record.TurnStart);
  out.U32(static_cast<std::uint32_t>(record.TurnStartLines));
  out.U32(static_cast<std::uint32_t>(record.Lines.size()));
  for (const std::string& line : record.Lines) out.Text(line, kRecordLineMax);
  out.U32(static_cast<std::uint32_t>(record.Moves.size()));
  for (const TPlayedMove& played : record.Moves) {
    out.Bytes(EncodeMoveRecord(played.Move));
    out.U32(static_cast<std::uint32_t>(played.LinesBefore));
    PutPosition(out, played.Before);
  }
  // A count has 16 bits in the file, so 70000 is stored as 65535 instead of wrapping to 4464.
  for (const int hints : record.HintsUsed) out.U16(static_cast<std::uint16_t>(std::clamp(hints, 0, 0xFFFF)));
}

// Seat kinds agree with the controllers of the game block, and a seat is in play.
bool SeatsAgree(const TSavedGame& saved) {
  bool anyInPlay = false;
  for (int i = 0; i < kSeats; ++i) {
    const std::uint8_t controller = saved.Settings.PlayerController[i];
    const TSeatKind kind = saved.Seats[i].Kind;
    // Every kind but Empty and Computer ends in the last branch, even a byte such as 7 that names
    // no kind, so the range test below is needed too.
    const bool agree = kind == TSeatKind::Empty      ? controller == kControllerNone
                       : kind == TSeatKind::Computer ? controller == kControllerComputer
                                                     : controller >= kControllerFirstName;
    if (!agree || static_cast<std::uint8_t>(kind) > static_cast<std::uint8_t>(TSeatKind::Remote)) {
      return false;
    }
    anyInPlay = anyInPlay || kind != TSeatKind::Empty;
  }
  return anyInPlay;
}

// The seats and the game block; false when they do not agree.
bool TakeSeats(TWireReader& in, TSavedGame& saved) {
  TGameBlockBytes block{};
  Take(in, block);
  DecodeGameBlock(block, saved.Settings);
  for (TSavedSeat& seat : saved.Seats) {
    seat.Kind = static_cast<TSeatKind>(in.U8());
    TPlayerNameBytes name{};
    Take(in, name);
    seat.Name = DecodePlayerName(name);
  }
  const std::uint8_t host = in.U8();
  saved.NetworkHost = host == 1;
  return in.Ok() && host <= 1 && SeatsAgree(saved);
}

// The record lines, the moves and the hints (a file of `version`); false when cut short.
bool TakeRecord(TWireReader& in, TGameRecord& record, std::uint16_t version) {
  const std::uint32_t lines = in.U32();
  if (lines > kMaxEntries) return false;
  // Stops at the first failed read, so a short file with a large count does not go on adding
  // entries up to the limit.
  for (std::uint32_t n = lines; in.Ok() && n > 0; --n) {
    const auto text = in.Bytes(in.U8());
    record.Lines.emplace_back(text.begin(), text.end());
  }
  const std::uint32_t moves = in.U32();
  if (moves > kMaxEntries) return false;
  for (std::uint32_t n = moves; in.Ok() && n > 0; --n) {
    TMoveRecordBytes move{};
    Take(in, move);
    // The file holds the move, this count and then the position, while TPlayedMove takes the
    // position first; move and count are therefore read before TakePosition moves the reader on.
    const std::uint32_t linesBefore = in.U32();
    record.Moves.push_back({TakePosition(in), DecodeMoveRecord(move), linesBefore});
  }
  // A version 1 body ends after the moves, so reading hints from it would run past its end.
  if (version >= 2) {
    for (int& hints : record.HintsUsed) hints = in.U16();
  }
  return in.Done();
}

// Null when every position and move is possible and the record counts fit.
const char* ContentsFault(const TSavedGame& saved) {
  const TGameRecord& record = saved.Record;
  if (const char* fault = PositionFault(saved.Game, saved.Settings)) return fault;
  if (const char* fault = PositionFault(record.TurnStart, saved.Settings)) return fault;
  std::size_t lines = 0;
  for (const TPlayedMove& played : record.Moves) {
    // The counts may stay level but not fall: 3, 5, 5 passes and 3, 5, 4 is refused. Together with
    // the test after the loop this keeps each count within the recorded lines.
    if (played.LinesBefore < lines) return kDamaged;
    lines = played.LinesBefore;
    if (const char* fault = PositionFault(played.Before, saved.Settings)) return fault;
    if (const char* fault = PlayedMoveFault(played.Move, played.Before)) return fault;
  }
  if (record.TurnStartLines < lines || record.TurnStartLines > record.Lines.size()) return kDamaged;
  return nullptr;
}

TGameFileRead Failure(std::string why) { return {std::nullopt, std::move(why)}; }

}  // namespace

void PutPosition(TWireWriter& out, const TGameState& game) {
  out.U32(game.Random.Seed);
  out.I32(game.BagCount);
  // Entry 0 of the bag array is not written; TakePosition starts at index 1 as well and leaves
  // that entry at its default.
  out.Bytes(std::span(game.BagTiles).subspan(1));
  out.U8(game.CurrentSeat);
  for (const TPlayerState& player : game.Players) {
    out.I32(player.Score);
    out.Bytes(player.Rack);
    out.I32(player.GameClock);
    out.I32(player.MoveClock);
    out.U8(player.ConsecutivePasses);
    out.U8(player.ExchangesLeft);
  }
  out.Bytes(game.FieldKinds);
  out.Bytes(game.Letters);
  out.Bytes(game.NewTiles);
  out.I32(game.MoveLimit);
  out.I32(game.GameLimit);
  out.U8(game.GameOver ? 1 : 0);
}

TGameState TakePosition(TWireReader& in) {
  TGameState game;
  game.Random.Seed = in.U32();
  game.BagCount = in.I32();
  Take(in, game.BagTiles, 1);
  game.CurrentSeat = in.U8();
  for (TPlayerState& player : game.Players) {
    player.Score = in.I32();
    Take(in, player.Rack);
    player.GameClock = in.I32();
    player.MoveClock = in.I32();
    player.ConsecutivePasses = in.U8();
    player.ExchangesLeft = in.U8();
  }
  Take(in, game.FieldKinds);
  Take(in, game.Letters);
  Take(in, game.NewTiles);
  game.MoveLimit = in.I32();
  game.GameLimit = in.I32();
  game.GameOver = in.U8() != 0;
  return game;
}

std::uint32_t GameFileChecksum(std::span<const std::uint8_t> body) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const std::uint8_t b : body) {
    crc ^= b;
    // One bit a round, lowest first: 0u - (crc & 1u) is all ones when the low bit is set and 0
    // otherwise, so the polynomial is applied only then. An empty body gives 0.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::vector<std::uint8_t> EncodeGameFile(const TSavedGame& saved) {
  TWireWriter body;
  PutBody(body, saved);
  const TWireBytes bodyBytes = body.Take();
  TWireWriter file;
  file.Bytes(kMagic);
  file.U16(kGameFileVersion);
  file.U32(static_cast<std::uint32_t>(bodyBytes.size()));
  file.U32(GameFileChecksum(bodyBytes));
  file.Bytes(bodyBytes);
  return file.Take();
}

TGameFileRead DecodeGameFile(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < sizeof kMagic || !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin())) {
    return Failure("To nie jest plik zapisanej gry");
  }
  TWireReader header(bytes.subspan(sizeof kMagic));
  const std::uint16_t version = header.U16();
  const std::uint32_t size = header.U32();
  const std::uint32_t crc = header.U32();
  // Comes before the length and checksum tests so that a file of a newer version gets its own
  // message; a header cut short falls through to the damage message.
  if (header.Ok() && (version < kGameFileFirstVersion || version > kGameFileVersion)) {
    return Failure("Plik gry pochodzi z innej wersji programu");
  }
  // The header test must come first: it proves that 16 bytes are there, and subspan past the end
  // is undefined. Bytes after the body fail as well, since Left() must equal the stored length.
  if (!header.Ok() || header.Left() != size || GameFileChecksum(bytes.subspan(kGameFileHeaderSize)) != crc) {
    return Failure(kDamaged);
  }
  TWireReader in(bytes.subspan(kGameFileHeaderSize));
  TSavedGame saved;
  saved.Record.StartSeed = in.U32();
  if (!TakeSeats(in, saved)) return Failure(kDamaged);
  saved.Game = TakePosition(in);
  saved.Record.TurnStart = TakePosition(in);
  saved.Record.TurnStartLines = in.U32();
  if (!TakeRecord(in, saved.Record, version)) return Failure(kDamaged);
  // Not stored in the file but worked out from the record, which must be read by now.
  saved.Record.FirstSeat = static_cast<std::uint8_t>(FirstMover(saved.Record));
  if (const char* fault = ContentsFault(saved)) {
    // Compares addresses, not texts: ContentsFault hands back kDamaged itself for bad line counts,
    // and the other faults get the prefix.
    return Failure(fault == kDamaged ? std::string(kDamaged)
                                     : std::string("Plik gry jest uszkodzony: ") + fault);
  }
  return {std::move(saved), {}};
}

}  // namespace kem
