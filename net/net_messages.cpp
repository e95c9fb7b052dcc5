/*
 * Turns the program messages into byte arrays of fixed size and back, keeping no state between
 * calls. An encoder starts from Blank, which sets the size, the kind byte and zeros, then writes
 * its fields at fixed offsets. A decoder first passes the message through NetMessageKind by way of
 * IsKind, which ties the first byte to an exact size. After that the offsets lie inside the
 * message, so decoders check the values of fields and not their bounds.
 */
#include "net/net_messages.h"

#include <algorithm>

namespace kem {
namespace {

// Where each field lies. Each layout is packed up to its size; the asserts keep it so.
constexpr std::size_t kKind = 0;
constexpr std::size_t kSubKind = 1;

constexpr std::size_t kMoveRecord = 2;
constexpr std::size_t kMoveClock = 32;  // byte 31 carries no meaning
constexpr std::size_t kMoveLine = 36;
static_assert(kMoveRecord + kMoveRecordSize + 1 == kMoveClock);
static_assert(kMoveLine == kMoveClock + 4);
static_assert(kNetMoveSize == kMoveLine + sizeof(ShortString<kNetTextCapacity>));

constexpr std::size_t kTextText = 2;
static_assert(kNetTextSize == kTextText + sizeof(ShortString<kNetTextCapacity>));

// The block fills bytes 1..264, then come the length byte of the version at 265 and its 8
// characters up to byte 273.
constexpr std::size_t kSettingsBlock = 1;
constexpr std::size_t kSettingsVersion = 265;
static_assert(kSettingsVersion == kSettingsBlock + kGameBlockSize);
static_assert(kNetSettingsSize == kSettingsVersion + sizeof(ShortString<8>));

constexpr std::size_t kControlCode = 4;  // bytes 1..3 carry no meaning
constexpr std::size_t kControlSeed = 8;
static_assert(kNetControlSize == kControlSeed + 4);

// The length takes two bytes, since a full part of 286 does not fit in one.
constexpr std::size_t kSnapshotPart = 1;
constexpr std::size_t kSnapshotCount = 2;  // byte 3 carries no meaning
constexpr std::size_t kSnapshotLength = 4;
constexpr std::size_t kSnapshotBytes = 6;
static_assert(kNetSnapshotSize == kSnapshotBytes + kNetSnapshotPartBytes);

// The header sets the smallest and largest size by naming the control and move messages. These
// asserts break the build if another layout becomes smaller or larger; the snapshot may equal the
// move at 292.
static_assert(kNetMessageMinSize == std::min({kNetMoveSize, kNetTextSize, kNetSettingsSize,
                                              kNetControlSize, kNetSnapshotSize}));
static_assert(kNetMessageMaxSize == std::max({kNetMoveSize, kNetTextSize, kNetSettingsSize,
                                              kNetControlSize, kNetSnapshotSize}));

// A kind byte from the wire may hold a value no enumerator has. It falls through the switch to 0,
// which NetMessageKind takes as unknown. A new kind needs a case here or its messages are refused.
constexpr std::size_t SizeOf(TNetMessageKind kind) {
  switch (kind) {
    case TNetMessageKind::nmMove: return kNetMoveSize;
    case TNetMessageKind::nmText: return kNetTextSize;
    case TNetMessageKind::nmSettings: return kNetSettingsSize;
    case TNetMessageKind::nmControl: return kNetControlSize;
    case TNetMessageKind::nmSnapshot: return kNetSnapshotSize;
  }
  return 0;
}

// The zeros matter: what an encoder leaves unwritten, such as byte 31 of a move or the tail after
// a short text, goes out as they stand here.
TWireBytes Blank(TNetMessageKind kind) {
  TWireBytes bytes(SizeOf(kind), 0);
  bytes[kKind] = static_cast<std::uint8_t>(kind);
  return bytes;
}

// Shifting makes the order independent of the machine: 0x01020304 goes out as 04 03 02 01.
void PutU32(TWireBytes& bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t GetU32(std::span<const std::uint8_t> bytes, std::size_t at) {
  std::uint32_t value = 0;
  // The byte is widened to 32 unsigned bits first; as a plain int, a high byte of 0x80 or more
  // shifted by 24 would run into the sign bit.
  for (std::size_t i = 0; i < 4; ++i) value |= std::uint32_t{bytes[at + i]} << (8 * i);
  return value;
}

// A short string of capacity 255 in its full 256 bytes, padded with zeros.
void PutText(TWireBytes& bytes, std::size_t at, std::string_view text) {
  // A text of 300 bytes is cut to 255, so its length fits the length byte. The padding is not
  // written here but comes from Blank, so the field must still be zero.
  const std::size_t n = std::min(text.size(), kNetTextCapacity);
  bytes[at] = static_cast<std::uint8_t>(n);
  std::copy_n(text.begin(), n, bytes.begin() + static_cast<std::ptrdiff_t>(at + 1));
}

// The length byte cannot exceed 255, so the text ends inside its 256-byte field whatever the
// sender wrote. Zero bytes within the length are kept as part of the text.
std::string GetText(std::span<const std::uint8_t> bytes, std::size_t at) {
  const auto* text = bytes.data() + at + 1;
  return std::string(text, text + bytes[at]);
}

// A refused message gives an empty optional, which equals no kind, so this is false for it too.
bool IsKind(std::span<const std::uint8_t> message, TNetMessageKind kind) {
  return NetMessageKind(message) == kind;
}

}  // namespace

TWireBytes EncodeNetMove(const TNetMove& move) {
  TWireBytes bytes = Blank(TNetMessageKind::nmMove);
  bytes[kSubKind] = static_cast<std::uint8_t>(move.Kind);
  const TMoveRecordBytes record = EncodeMoveRecord(move.Record);
  std::copy(record.begin(), record.end(), bytes.begin() + kMoveRecord);
  // A negative clock survives the trip: -1 goes out as four bytes of FF and the decoder's cast
  // back to signed gives -1 again.
  PutU32(bytes, kMoveClock, static_cast<std::uint32_t>(move.GameClock));
  // A proposal carries no line. Its field stays zero, and DecodeNetMove leaves Line empty without
  // reading it.
  if (move.Kind == TMoveKind::mvApplied) PutText(bytes, kMoveLine, move.Line);
  return bytes;
}

TWireBytes EncodeNetText(const TNetText& text) {
  TWireBytes bytes = Blank(TNetMessageKind::nmText);
  bytes[kSubKind] = static_cast<std::uint8_t>(text.Kind);
  PutText(bytes, kTextText, text.Text);
  return bytes;
}

TWireBytes EncodeNetSettings(const TNetSettings& settings) {
  TWireBytes bytes = Blank(TNetMessageKind::nmSettings);
  std::copy(settings.GameBlock.begin(), settings.GameBlock.end(), bytes.begin() + kSettingsBlock);
  bytes[kSettingsVersion] = settings.Version.length;
  // All 8 characters are copied, even those beyond the length, because SameVersion compares them
  // all.
  std::copy(settings.Version.text.begin(), settings.Version.text.end(),
            bytes.begin() + kSettingsVersion + 1);
  return bytes;
}

TWireBytes EncodeNetControl(const TNetControl& control) {
  TWireBytes bytes = Blank(TNetMessageKind::nmControl);
  PutU32(bytes, kControlCode, static_cast<std::uint32_t>(control.Code));
  // With ctEnd the seed bytes stay zero, whatever Seed holds.
  if (control.Code == TControlCode::ctStart) PutU32(bytes, kControlSeed, control.Seed);
  return bytes;
}

TWireBytes EncodeNetSnapshotPart(const TNetSnapshotPart& part) {
  TWireBytes bytes = Blank(TNetMessageKind::nmSnapshot);
  // More than 286 bytes are cut without notice, so the caller must split the snapshot beforehand.
  // An empty part would be encoded, but DecodeNetSnapshotPart refuses it.
  const std::size_t n = std::min(part.Bytes.size(), kNetSnapshotPartBytes);
  bytes[kSnapshotPart] = part.Part;
  bytes[kSnapshotCount] = part.Count;
  // Low byte first: a length of 286, or 0x11E, goes out as 1E 01.
  bytes[kSnapshotLength] = static_cast<std::uint8_t>(n);
  bytes[kSnapshotLength + 1] = static_cast<std::uint8_t>(n >> 8);
  std::copy_n(part.Bytes.begin(), n, bytes.begin() + kSnapshotBytes);
  return bytes;
}

std::optional<TNetMessageKind> NetMessageKind(std::span<const std::uint8_t> message) {
  if (message.empty()) return std::nullopt;
  const auto kind = static_cast<TNetMessageKind>(message[kKind]);
  // The size must match exactly: a message starting with 4 is a control message at 12 bytes and
  // refused at 11 or 13.
  if (SizeOf(kind) == 0 || SizeOf(kind) != message.size()) return std::nullopt;
  return kind;
}

std::optional<TNetMove> DecodeNetMove(std::span<const std::uint8_t> message) {
  // The kind is tested first, as the sub-kind byte may be read only once the size is known to be
  // right. Above 1 there is no TMoveKind to cast to.
  if (!IsKind(message, TNetMessageKind::nmMove) || message[kSubKind] > 1) return std::nullopt;
  TNetMove move;
  move.Kind = static_cast<TMoveKind>(message[kSubKind]);
  TMoveRecordBytes record;
  std::copy_n(message.begin() + kMoveRecord, kMoveRecordSize, record.begin());
  move.Record = DecodeMoveRecord(record);
  // Seats count from 1, so a record with seat 0 is refused along with those above kSeats.
  if (move.Record.Seat < 1 || move.Record.Seat > kSeats) return std::nullopt;
  move.GameClock = static_cast<std::int32_t>(GetU32(message, kMoveClock));
  if (move.Kind == TMoveKind::mvApplied) move.Line = GetText(message, kMoveLine);
  return move;
}

std::optional<TNetText> DecodeNetText(std::span<const std::uint8_t> message) {
  // TTextKind ends at 3; a new text kind must raise this limit too.
  if (!IsKind(message, TNetMessageKind::nmText) || message[kSubKind] > 3) return std::nullopt;
  return TNetText{static_cast<TTextKind>(message[kSubKind]), GetText(message, kTextText)};
}

std::optional<TNetSettings> DecodeNetSettings(std::span<const std::uint8_t> message) {
  if (!IsKind(message, TNetMessageKind::nmSettings)) return std::nullopt;
  TNetSettings settings;
  std::copy_n(message.begin() + kSettingsBlock, kGameBlockSize, settings.GameBlock.begin());
  settings.Version.length = message[kSettingsVersion];
  std::copy_n(message.begin() + kSettingsVersion + 1, settings.Version.text.size(),
              settings.Version.text.begin());
  return settings;
}

std::optional<TNetControl> DecodeNetControl(std::span<const std::uint8_t> message) {
  if (!IsKind(message, TNetMessageKind::nmControl)) return std::nullopt;
  // The code is compared as an integer and becomes a TControlCode only after a match, so unknown
  // codes end in the refusal below.
  const auto code = static_cast<std::int32_t>(GetU32(message, kControlCode));
  if (code == static_cast<std::int32_t>(TControlCode::ctStart)) {
    return TNetControl{TControlCode::ctStart, GetU32(message, kControlSeed)};
  }
  if (code == static_cast<std::int32_t>(TControlCode::ctEnd)) return TNetControl{TControlCode::ctEnd, 0};
  return std::nullopt;
}

std::optional<TNetSnapshotPart> DecodeNetSnapshotPart(std::span<const std::uint8_t> message) {
  if (!IsKind(message, TNetMessageKind::nmSnapshot)) return std::nullopt;
  // The shift binds tighter than the bitwise or, so 1E 01 gives 0x1E | 0x100 = 286.
  const std::size_t n = message[kSnapshotLength] | std::size_t{message[kSnapshotLength + 1]} << 8;
  const std::uint8_t part = message[kSnapshotPart], count = message[kSnapshotCount];
  if (count == 0 || part >= count || n == 0 || n > kNetSnapshotPartBytes) return std::nullopt;
  // The limit on n keeps this inside the message, as 6 + 286 is the full 292. Bytes after the
  // first n are ignored.
  const auto bytes = message.subspan(kSnapshotBytes, n);
  return TNetSnapshotPart{part, count, TWireBytes(bytes.begin(), bytes.end())};
}

}  // namespace kem
