/*
 * Turns discovery queries and answers into datagrams and back. Start writes the common header and
 * Open checks it, so the two must keep the same field order, as must each encoder and its decoder.
 * A decoder yields nothing unless its checks pass, so callers never get a half-read message.
 */
#include "net/discovery_datagram.h"

#include <algorithm>

namespace kem {
namespace {

constexpr std::uint8_t kPasswordFlag = 1;

TWireWriter Start(TDiscoveryType type) {
  TWireWriter writer;
  writer.Bytes(kAppGuid);
  writer.U8(static_cast<std::uint8_t>(type));
  writer.U8(kDiscoveryVersion);
  return writer;
}

// The reader past the header when the datagram is this program's `type`.
std::optional<TWireReader> Open(std::span<const std::uint8_t> datagram, TDiscoveryType type) {
  TWireReader reader(datagram);
  const auto guid = reader.Bytes(kAppGuid.size());
  const std::uint8_t kind = reader.U8();
  const std::uint8_t version = reader.U8();
  // Ok() comes first: after a short read the GUID bytes must not be compared.
  if (!reader.Ok() || !std::equal(guid.begin(), guid.end(), kAppGuid.begin()) ||
      kind != static_cast<std::uint8_t>(type) || version != kDiscoveryVersion) {
    return std::nullopt;
  }
  return reader;
}

}  // namespace

TWireBytes EncodeDiscoveryQuery(const TDiscoveryQuery& query) {
  TWireWriter writer = Start(TDiscoveryType::Query);
  writer.U32(query.Nonce);
  TWireBytes bytes = writer.Take();
  // Header and nonce take 22 bytes; zeros fill the rest up to 96, the exact size the decoder
  // demands. An answer with a 64-byte name takes 94.
  bytes.resize(kQuerySize, 0);
  return bytes;
}

TWireBytes EncodeDiscoveryAnswer(const TDiscoveryAnswer& answer) {
  TWireWriter writer = Start(TDiscoveryType::Answer);
  writer.U32(answer.Nonce);
  writer.U32(answer.SessionToken);
  writer.U16(answer.PlayerCount);
  writer.U8(answer.PasswordNeeded ? kPasswordFlag : 0);
  writer.Text(answer.SessionName, kMaxNameLength);
  return writer.Take();
}

std::optional<TDiscoveryQuery> DecodeDiscoveryQuery(std::span<const std::uint8_t> datagram) {
  if (datagram.size() != kQuerySize) return std::nullopt;
  auto reader = Open(datagram, TDiscoveryType::Query);
  if (!reader) return std::nullopt;
  TDiscoveryQuery query;
  // The padding after the nonce is not looked at.
  query.Nonce = reader->U32();
  return query;
}

std::optional<TDiscoveryAnswer> DecodeDiscoveryAnswer(std::span<const std::uint8_t> datagram) {
  if (datagram.size() > kMaxAnswerSize) return std::nullopt;
  auto reader = Open(datagram, TDiscoveryType::Answer);
  if (!reader) return std::nullopt;
  TDiscoveryAnswer answer;
  answer.Nonce = reader->U32();
  answer.SessionToken = reader->U32();
  answer.PlayerCount = reader->U16();
  const std::uint8_t flags = reader->U8();
  // The size limit leaves no room for a name longer than 64 bytes.
  answer.SessionName = reader->Text(kMaxNameLength);
  // Unknown flag bits are refused: flags of 3 leave 2 once the password bit is masked out. Done()
  // is asked after the last field, so trailing bytes are refused too.
  if (!reader->Done() || (flags & ~kPasswordFlag) != 0 || answer.PlayerCount < 1 || answer.PlayerCount > kMaxPlayers) {
    return std::nullopt;
  }
  answer.PasswordNeeded = (flags & kPasswordFlag) != 0;
  return answer;
}

}  // namespace kem
