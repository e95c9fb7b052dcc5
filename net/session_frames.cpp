/*
 * Turns session messages into length-prefixed frames and back. The encoders build a payload and
 * wrap it with EncodeFrame. On the receiving side TFrameReader gathers stream bytes through Feed,
 * Next cuts out one whole frame, and its payload can then go to the decoder of its type. Decoders
 * with several fields read them straight through and let the reader remember a short payload, so
 * the test after the last read settles whether the values count.
 */
#include "net/session_frames.h"

#include <algorithm>

#include "net/net_messages.h"

namespace kem {
namespace {

// The frame layout: the length counts the type byte and the payload.
constexpr std::size_t kMaxPayload = kMaxFrameLength - 1;
// Id, name length, name and player count, then 32 entries of id, length and name: 71 + 32 * 69 =
// 2279 bytes, under the 4095 allowed. The asserts stop a raised limit from outgrowing a frame.
constexpr std::size_t kMaxWelcome = 4 + 1 + kMaxNameLength + 2 + kMaxPlayers * (4 + 1 + kMaxNameLength);
static_assert(kMaxWelcome <= kMaxPayload);
// The 3 is two text length bytes and the table byte: 16 + 3 + 64 + 255 + 16 = 354.
static_assert(kAppGuid.size() + 3 + kMaxNameLength + kMaxPasswordLength + kSeatKeySize <= kMaxPayload);
// A count, then for each table a name with its length byte and three single bytes: 1 + 48 * 68 =
// 3265.
constexpr std::size_t kMaxTablesPayload = 1 + kMaxTables * (1 + kMaxNameLength + 3);
static_assert(kMaxTablesPayload <= kMaxPayload);

constexpr std::uint8_t kTableRuns = 1;
constexpr std::uint8_t kTableLocked = 2;

// Relies on the types being numbered without gaps from Hello to SeatKey. A type added past SeatKey
// must move the upper bound, or Next marks the stream bad.
bool IsFrameType(std::uint8_t type) {
  return type >= static_cast<std::uint8_t>(TFrameType::Hello) &&
         type <= static_cast<std::uint8_t>(TFrameType::SeatKey);
}

TWireBytes Finish(TWireWriter& writer, TFrameType type) { return EncodeFrame(type, writer.Take()); }

}  // namespace

TWireBytes EncodeFrame(TFrameType type, std::span<const std::uint8_t> payload) {
  TWireWriter writer;
  // Plus 1 for the type byte: the 4-byte payload of Left gives length 5, and 9 bytes on the wire.
  writer.U32(static_cast<std::uint32_t>(payload.size() + 1));
  writer.U8(static_cast<std::uint8_t>(type));
  writer.Bytes(payload);
  return writer.Take();
}

void TFrameReader::Feed(std::span<const std::uint8_t> bytes) {
  if (bad_) return;
  // Waiting until at least half is read keeps the copying small: with 600 of 1000 bytes read, 400
  // move.
  if (start_ > 0 && start_ * 2 >= buffer_.size()) {  // drop what was read before growing
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
    start_ = 0;
  }
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

// Nothing is consumed until a frame is whole: start_ moves at the very end, so after NeedMore the
// next call reads the same header again. One Feed may bring several frames, so call this until it
// returns something other than Frame.
TFrameReader::TStatus TFrameReader::Next(TFrame& frame) {
  if (bad_) return TStatus::Bad;
  TWireReader reader{std::span<const std::uint8_t>(buffer_).subspan(start_)};
  const std::uint32_t length = reader.U32();
  if (!reader.Ok()) return TStatus::NeedMore;
  // Judged before the payload arrives, so a huge announced length is refused at once instead of
  // waited for, and a length of 0 cannot wrap in the length - 1 below.
  if (length < 1 || length > kMaxFrameLength) {
    bad_ = true;
    return TStatus::Bad;
  }
  const std::uint8_t type = reader.U8();
  if (reader.Ok() && !IsFrameType(type)) {
    bad_ = true;
    return TStatus::Bad;
  }
  const auto payload = reader.Bytes(length - 1);
  if (!reader.Ok()) return TStatus::NeedMore;
  frame.Type = static_cast<TFrameType>(type);
  // Copied out, so a later Feed may move the buffer without touching the frame.
  frame.Payload.assign(payload.begin(), payload.end());
  start_ += kFrameHeaderSize + length;
  return TStatus::Frame;
}

TWireBytes EncodeHello(const THello& hello) {
  TWireWriter writer;
  writer.Bytes(hello.Guid);
  writer.Text(hello.Name, kMaxNameLength);
  writer.Text(hello.Password, kMaxPasswordLength);
  // DecodeHello tells the forms apart by the bytes left after the texts: none, 1, or 1 + 16 = 17.
  // A key therefore needs the table byte before it, even when that is 0.
  if (hello.Table != 0 || hello.Key) writer.U8(hello.Table);
  if (hello.Key) writer.Bytes(*hello.Key);
  return Finish(writer, TFrameType::Hello);
}

TWireBytes EncodeWelcome(const TWelcome& welcome) {
  TWireWriter writer;
  writer.I32(welcome.YourId);
  writer.Text(welcome.SessionName, kMaxNameLength);
  // Cut before it is written, because the count must match the entries that follow.
  const std::size_t count = std::min<std::size_t>(welcome.Players.size(), kMaxPlayers);
  writer.U16(static_cast<std::uint16_t>(count));
  for (std::size_t i = 0; i < count; ++i) {
    writer.I32(welcome.Players[i].Id);
    writer.Text(welcome.Players[i].Name, kMaxNameLength);
  }
  return Finish(writer, TFrameType::Welcome);
}

TWireBytes EncodeRefused(TRefusal reason) {
  const std::uint8_t payload[] = {static_cast<std::uint8_t>(reason)};
  return EncodeFrame(TFrameType::Refused, payload);
}

TWireBytes EncodeJoined(const TSessionPlayer& player) {
  TWireWriter writer;
  writer.I32(player.Id);
  writer.Text(player.Name, kMaxNameLength);
  return Finish(writer, TFrameType::Joined);
}

TWireBytes EncodeLeft(std::int32_t id) {
  TWireWriter writer;
  writer.I32(id);
  return Finish(writer, TFrameType::Left);
}

TWireBytes EncodeHostData(std::int32_t senderId, std::span<const std::uint8_t> message) {
  TWireWriter writer;
  writer.I32(senderId);
  writer.Bytes(message);
  return Finish(writer, TFrameType::Data);
}

std::optional<THello> DecodeHello(std::span<const std::uint8_t> payload) {
  TWireReader reader(payload);
  THello hello;
  // The GUID is handed on as read; comparing it with kAppGuid is left to the caller.
  const auto guid = reader.Bytes(hello.Guid.size());
  std::copy(guid.begin(), guid.end(), hello.Guid.begin());
  hello.Name = reader.Text(kMaxNameLength);
  hello.Password = reader.Text(kMaxPasswordLength);
  // After the texts: nothing, a table (never 0), or a table (0: any) and a key.
  const std::size_t left = reader.Left();
  if (left == 1 || left == 1 + kSeatKeySize) hello.Table = reader.U8();
  // EncodeHello leaves out a lone 0, so one that arrives is malformed.
  if (left == 1 && hello.Table == 0) return std::nullopt;
  if (left == 1 + kSeatKeySize) {
    TSeatKey& key = hello.Key.emplace();
    const auto bytes = reader.Bytes(key.size());
    std::copy(bytes.begin(), bytes.end(), key.begin());
  }
  // Any other leftover, say 5 bytes, was not read above and is refused here.
  if (!reader.Done()) return std::nullopt;
  return hello;
}

std::optional<TWelcome> DecodeWelcome(std::span<const std::uint8_t> payload) {
  TWireReader reader(payload);
  TWelcome welcome;
  welcome.YourId = reader.I32();
  welcome.SessionName = reader.Text(kMaxNameLength);
  const std::uint16_t count = reader.U16();
  if (count > kMaxPlayers) return std::nullopt;
  for (std::uint16_t i = 0; i < count && reader.Ok(); ++i) {
    TSessionPlayer player;
    player.Id = reader.I32();
    player.Name = reader.Text(kMaxNameLength);
    welcome.Players.push_back(std::move(player));
  }
  if (!reader.Done()) return std::nullopt;
  // Every id once, and the new player among them.
  std::vector<std::int32_t> ids;
  for (const TSessionPlayer& player : welcome.Players) ids.push_back(player.Id);
  // Both checks need the sorted copy: equal ids become neighbours, and the search is binary. Ids
  // 1, 3, 3 are refused, and so are 1, 3 with YourId 2. welcome.Players keeps the order it came
  // in.
  std::sort(ids.begin(), ids.end());
  if (std::adjacent_find(ids.begin(), ids.end()) != ids.end()) return std::nullopt;
  if (!std::binary_search(ids.begin(), ids.end(), welcome.YourId)) return std::nullopt;
  return welcome;
}

std::optional<TRefusal> DecodeRefused(std::span<const std::uint8_t> payload) {
  if (payload.size() != 1) return std::nullopt;
  // There is no default: 0, 4 and values past WrongKey match no case and end at the nullopt below.
  switch (const auto reason = static_cast<TRefusal>(payload[0])) {
    case TRefusal::OtherApplication:
    case TRefusal::WrongPassword:
    case TRefusal::Full:
    case TRefusal::NameTaken:
    case TRefusal::NoSeat:
    case TRefusal::NoTable:
    case TRefusal::WrongKey: return reason;
  }
  return std::nullopt;
}

std::optional<TSessionPlayer> DecodeJoined(std::span<const std::uint8_t> payload) {
  TWireReader reader(payload);
  TSessionPlayer player;
  player.Id = reader.I32();
  player.Name = reader.Text(kMaxNameLength);
  if (!reader.Done()) return std::nullopt;
  return player;
}

std::optional<std::int32_t> DecodeLeft(std::span<const std::uint8_t> payload) {
  TWireReader reader(payload);
  const std::int32_t id = reader.I32();
  if (!reader.Done()) return std::nullopt;
  return id;
}

TWireBytes EncodeSeatKey(const TSeatKey& key) { return EncodeFrame(TFrameType::SeatKey, key); }

std::optional<TSeatKey> DecodeSeatKey(std::span<const std::uint8_t> payload) {
  TSeatKey key;
  // Must come before the copy, which writes payload.size() bytes into an array of 16.
  if (payload.size() != key.size()) return std::nullopt;
  std::copy(payload.begin(), payload.end(), key.begin());
  return key;
}

TWireBytes EncodeTablesAsk() { return EncodeFrame(TFrameType::TablesAsk, {}); }

TWireBytes EncodeTables(const std::vector<TTableInfo>& tables) {
  TWireWriter writer;
  const std::size_t count = std::min(tables.size(), kMaxTables);
  writer.U8(static_cast<std::uint8_t>(count));
  for (std::size_t i = 0; i < count; ++i) {
    const TTableInfo& table = tables[i];
    writer.Text(table.Name, kMaxNameLength);
    writer.U8(table.SeatsTaken);
    writer.U8(table.Seats);
    // A locked table with a running game sends 1 | 2 = 3.
    writer.U8((table.GameRuns ? kTableRuns : 0) | (table.NeedsPassword ? kTableLocked : 0));
  }
  return Finish(writer, TFrameType::Tables);
}

std::optional<std::vector<TTableInfo>> DecodeTables(std::span<const std::uint8_t> payload) {
  TWireReader reader(payload);
  const std::uint8_t count = reader.U8();
  std::vector<TTableInfo> tables;
  for (std::uint8_t i = 0; i < count && reader.Ok(); ++i) {
    TTableInfo table;
    table.Name = reader.Text(kMaxNameLength);
    table.SeatsTaken = reader.U8();
    table.Seats = reader.U8();
    const std::uint8_t flags = reader.U8();
    // A value above 3 has an unknown bit set, as 4 does. One bad entry refuses the whole list.
    if (flags > (kTableRuns | kTableLocked) || table.SeatsTaken > table.Seats) return std::nullopt;
    table.GameRuns = (flags & kTableRuns) != 0;
    table.NeedsPassword = (flags & kTableLocked) != 0;
    tables.push_back(std::move(table));
  }
  if (!reader.Done()) return std::nullopt;
  return tables;
}

bool IsDataMessageSize(std::size_t size) { return size >= 4 && size <= kNetMessageMaxSize; }

// Message is a view into `payload`, so it must be used before those bytes change or go away.
std::optional<THostData> DecodeHostData(std::span<const std::uint8_t> payload) {
  TWireReader reader(payload);
  const std::int32_t sender = reader.I32();
  const auto message = reader.Rest();
  if (!reader.Ok() || !IsDataMessageSize(message.size())) return std::nullopt;
  return THostData{sender, message};
}

bool SamePassword(std::string_view offered, std::string_view expected) {
  // Both fit in 256 bytes; every byte of both is looked at, whatever they hold.
  std::array<std::uint8_t, 256> a{}, b{};
  std::copy_n(offered.begin(), std::min(offered.size(), a.size()), a.begin());
  std::copy_n(expected.begin(), std::min(expected.size(), b.size()), b.begin());
  // The lengths count too, since zero padding would otherwise make a text equal to itself with a
  // zero byte added. Lengths 3 and 4 give 3 ^ 4 = 7, and the OR below cannot clear those bits.
  unsigned difference = offered.size() ^ expected.size();
  for (std::size_t i = 0; i < a.size(); ++i) difference |= a[i] ^ b[i];
  return difference == 0;
}

// Needs no length term, as both arrays are 16 bytes by their type.
bool SameKey(const TSeatKey& offered, const TSeatKey& expected) {
  unsigned difference = 0;
  for (std::size_t i = 0; i < offered.size(); ++i) difference |= offered[i] ^ expected[i];
  return difference == 0;
}

}  // namespace kem
