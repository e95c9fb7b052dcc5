// Finding hosts on the local network: a query sent by UDP to the session port (to
// the broadcast addresses, and to this computer), and the host's answer. The answer
// says only what the menu shows anyway: the session's name, how many players are in
// it and whether it asks for a password; never the password or a player's name. A
// query is padded to a size no answer exceeds, so that a forged sender address gains
// nothing by reflection.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "net/session_frames.h"
#include "text/wire_bytes.h"

namespace kem {

enum class TDiscoveryType : std::uint8_t { Query = 1, Answer = 2 };
inline constexpr std::uint8_t kDiscoveryVersion = 1;

// GUID, type, version, then the kind's own fields.
inline constexpr std::size_t kDiscoveryHeaderSize = 16 + 1 + 1;
// Nonce, session token, player count, flags, then the session name as a short string.
inline constexpr std::size_t kMaxAnswerSize = kDiscoveryHeaderSize + 4 + 4 + 2 + 1 + 1 + kMaxNameLength;
inline constexpr std::size_t kQuerySize = 96;
static_assert(kMaxAnswerSize <= kQuerySize, "an answer is never bigger than its query");

struct TDiscoveryQuery {
  std::uint32_t Nonce = 0;  // echoed by the answer, so that stale or stray ones are told apart

  bool operator==(const TDiscoveryQuery&) const = default;
};

struct TDiscoveryAnswer {
  std::uint32_t Nonce = 0;
  std::uint32_t SessionToken = 0;  // random per session: one host heard twice is listed once
  std::uint16_t PlayerCount = 0;  // the host and whoever joined it: 1..kMaxPlayers
  bool PasswordNeeded = false;
  std::string SessionName;  // Windows-1250, at most 64 bytes

  bool operator==(const TDiscoveryAnswer&) const = default;
};

TWireBytes EncodeDiscoveryQuery(const TDiscoveryQuery& query);
TWireBytes EncodeDiscoveryAnswer(const TDiscoveryAnswer& answer);

// Each refuses anything but a whole datagram of this program, kind and version: a
// query of exactly kQuerySize bytes, an answer of at most kMaxAnswerSize with 1 to
// kMaxPlayers players, a name of at most 64 bytes and nothing after it.
std::optional<TDiscoveryQuery> DecodeDiscoveryQuery(std::span<const std::uint8_t> datagram);
std::optional<TDiscoveryAnswer> DecodeDiscoveryAnswer(std::span<const std::uint8_t> datagram);

}  // namespace kem
