// The program messages that copies of the game send each other inside a session:
// fixed sizes, the kind in the first byte, integers little-endian. Decoding refuses a
// message of the wrong size, kind, sub-kind, code or seat, so the caller simply
// ignores what does not decode. Kinds 1..4 are those every copy speaks; kind 5 goes
// only from a host to a player coming back into a running game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "rules/game_state.h"
#include "settings/settings_layout.h"
#include "text/short_string.h"
#include "text/wire_bytes.h"

namespace kem {

enum class TNetMessageKind : std::uint8_t {
  nmMove = 1,
  nmText = 2,
  nmSettings = 3,
  nmControl = 4,
  nmSnapshot = 5,
};
enum class TMoveKind : std::uint8_t { mvApplied = 0, mvProposal = 1 };
enum class TTextKind : std::uint8_t { ntChat = 0, ntBadWords = 1, ntExchange = 2, ntPass = 3 };
enum class TControlCode : std::int32_t { ctStart = 1, ctEnd = 2 };

inline constexpr std::size_t kNetMoveSize = 292;
inline constexpr std::size_t kNetTextSize = 258;
inline constexpr std::size_t kNetSettingsSize = 274;
inline constexpr std::size_t kNetControlSize = 12;
inline constexpr std::size_t kNetSnapshotSize = 292;
inline constexpr std::size_t kNetSnapshotPartBytes = 286;
inline constexpr std::size_t kNetMessageMinSize = kNetControlSize;
inline constexpr std::size_t kNetMessageMaxSize = kNetMoveSize;
inline constexpr std::size_t kNetTextCapacity = 255;

struct TNetMove {
  TMoveKind Kind = TMoveKind::mvApplied;
  TMoveRecord Record;            // its seat is 1..4
  std::int32_t GameClock = 0;    // the mover's seconds left of the game limit
  std::string Line;              // mvApplied: the game-record line (Windows-1250)

  bool operator==(const TNetMove&) const = default;
};

struct TNetText {
  TTextKind Kind = TTextKind::ntChat;
  std::string Text;  // Windows-1250, at most 255 bytes

  bool operator==(const TNetText&) const = default;
};

struct TNetSettings {
  TGameBlockBytes GameBlock{};  // the sender's settings bytes 285..548 unchanged
  ShortString<8> Version;       // the sender's version tag

  bool operator==(const TNetSettings& other) const {
    return GameBlock == other.GameBlock && SameVersion(other.Version);
  }
  // The length byte and all 8 characters equal, as the receiver's check demands.
  bool SameVersion(const ShortString<8>& version) const {
    return Version.length == version.length && Version.text == version.text;
  }
};

struct TNetControl {
  TControlCode Code = TControlCode::ctStart;
  std::uint32_t Seed = 0;  // ctStart: the seed of the game random generator

  bool operator==(const TNetControl&) const = default;
};

// One part of a game snapshot (net/net_snapshot.h): the snapshot's bytes cut into
// parts that are sent in order, 0 to Count - 1.
struct TNetSnapshotPart {
  std::uint8_t Part = 0;
  std::uint8_t Count = 1;
  TWireBytes Bytes;  // 1..286

  bool operator==(const TNetSnapshotPart&) const = default;
};

// Bytes the layouts leave without meaning go out as zeros; texts are cut to 255.
TWireBytes EncodeNetMove(const TNetMove& move);
TWireBytes EncodeNetText(const TNetText& text);
TWireBytes EncodeNetSettings(const TNetSettings& settings);
TWireBytes EncodeNetControl(const TNetControl& control);
// The part's bytes must number 1..286.
TWireBytes EncodeNetSnapshotPart(const TNetSnapshotPart& part);

// The kind of a message whose first byte names a kind and whose size is that kind's.
std::optional<TNetMessageKind> NetMessageKind(std::span<const std::uint8_t> message);

std::optional<TNetMove> DecodeNetMove(std::span<const std::uint8_t> message);
std::optional<TNetText> DecodeNetText(std::span<const std::uint8_t> message);
std::optional<TNetSettings> DecodeNetSettings(std::span<const std::uint8_t> message);
std::optional<TNetControl> DecodeNetControl(std::span<const std::uint8_t> message);
// Refuses a count of 0, a part number not below the count, and 0 or over 286 bytes.
std::optional<TNetSnapshotPart> DecodeNetSnapshotPart(std::span<const std::uint8_t> message);

}  // namespace kem
