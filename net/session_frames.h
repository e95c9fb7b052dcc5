// The frames of a network session (a star over TCP: clients talk to the host only).
// Every frame: a u32 little-endian length of the rest (1..4096), a u8 type, a payload.
// Texts inside a frame are a length byte and that many Windows-1250 bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/wire_bytes.h"

namespace kem {

inline constexpr std::uint16_t kDefaultPort = 47215;
// The name a hosted session gets unless the host gives another.
inline constexpr char kDefaultSessionName[] = "Kem";
inline constexpr std::size_t kMaxFrameLength = 4096;
inline constexpr std::size_t kFrameHeaderSize = 4;
inline constexpr int kMaxPlayers = 32;
inline constexpr std::size_t kMaxNameLength = 64;
inline constexpr std::size_t kMaxPasswordLength = 255;
inline constexpr int kHostPlayerId = 1;

// Only copies of this program find each other: {1BA03699-E407-4E8B-83E9-AF55E0E961D3}
// in the binary GUID order (first three groups little-endian).
using TAppGuid = std::array<std::uint8_t, 16>;
inline constexpr TAppGuid kAppGuid = {0x99, 0x36, 0xA0, 0x1B, 0x07, 0xE4, 0x8B, 0x4E,
                                      0x83, 0xE9, 0xAF, 0x55, 0xE0, 0xE9, 0x61, 0xD3};

enum class TFrameType : std::uint8_t {
  Hello = 1,    // client -> host
  Welcome = 2,  // host -> the new client
  Refused = 3,  // host -> client, then the host closes
  Joined = 4,   // host -> clients
  Left = 5,     // host -> clients
  Data = 6,     // both ways: one program message
  Ping = 7,     // both ways, keeps a quiet connection alive
  TablesAsk = 8,  // client -> host, instead of HELLO: which tables are there?
  Tables = 9,     // host -> client: the answer, then the host closes
  SeatKey = 10,   // host -> the new client right after WELCOME: its key for coming back
};

// While a game runs, only a player of one of its seats who has gone may come back.
// (4 is not used.)
enum class TRefusal : std::uint8_t {
  OtherApplication = 1,
  WrongPassword = 2,
  Full = 3,
  NameTaken = 5,  // a game runs and a player of the session carries the name
  NoSeat = 6,     // a game runs and none of its seats is the name's
  NoTable = 7,    // the table asked for does not exist
  WrongKey = 8,   // the name was given a key in this session, and the join has not got it
};

struct TFrame {
  TFrameType Type = TFrameType::Ping;
  TWireBytes Payload;
};

struct TSessionPlayer {
  std::int32_t Id = 0;
  std::string Name;  // Windows-1250, at most 64 bytes

  bool operator==(const TSessionPlayer&) const = default;
};

// What the host gives a player at the first join, so that nobody else can come back
// under that name: only the link that was given it may.
inline constexpr std::size_t kSeatKeySize = 16;
using TSeatKey = std::array<std::uint8_t, kSeatKeySize>;

struct THello {
  TAppGuid Guid{};
  std::string Name;
  std::string Password;
  // 1.. the table asked for; 0: any with a free seat. Sent as one more byte only
  // when not 0, so that a plain join reads as it always did.
  std::uint8_t Table = 0;
  // The key this host gave for the name, when there is one: sent after the Table
  // byte, which is then always there (0 too).
  std::optional<TSeatKey> Key{};
};

// One table of a host as its list shows it. A desktop host is one table.
inline constexpr std::size_t kMaxTables = 48;  // what one TABLES frame holds
struct TTableInfo {
  std::string Name;  // Windows-1250, at most 64 bytes
  std::uint8_t SeatsTaken = 0;
  std::uint8_t Seats = 0;
  bool GameRuns = false;
  bool NeedsPassword = false;

  bool operator==(const TTableInfo&) const = default;
};

struct TWelcome {
  std::int32_t YourId = 0;
  std::string SessionName;
  std::vector<TSessionPlayer> Players;  // everybody, the new player included
};

// A whole frame with its length prefix. The payload must keep the frame within
// kMaxFrameLength; the payload encoders below always do.
TWireBytes EncodeFrame(TFrameType type, std::span<const std::uint8_t> payload);

// Cuts frames out of a byte stream as it arrives in pieces. A length outside
// 1..4096 or an unknown type makes the stream bad for good: its connection closes.
class TFrameReader {
 public:
  enum class TStatus { Frame, NeedMore, Bad };

  void Feed(std::span<const std::uint8_t> bytes);
  // The next whole frame into `frame`, or why there is none.
  TStatus Next(TFrame& frame);

 private:
  TWireBytes buffer_;
  std::size_t start_ = 0;
  bool bad_ = false;
};

TWireBytes EncodeHello(const THello& hello);
TWireBytes EncodeWelcome(const TWelcome& welcome);
TWireBytes EncodeRefused(TRefusal reason);
TWireBytes EncodeJoined(const TSessionPlayer& player);
TWireBytes EncodeLeft(std::int32_t id);
// Host -> client: the sender's id stamped before the message.
TWireBytes EncodeHostData(std::int32_t senderId, std::span<const std::uint8_t> message);
TWireBytes EncodeSeatKey(const TSeatKey& key);
TWireBytes EncodeTablesAsk();
// At most kMaxTables; more are left out.
TWireBytes EncodeTables(const std::vector<TTableInfo>& tables);

// Each refuses a payload that is short, too long, or out of range. Names longer than
// 64 bytes are cut rather than refused.
std::optional<THello> DecodeHello(std::span<const std::uint8_t> payload);
std::optional<TWelcome> DecodeWelcome(std::span<const std::uint8_t> payload);
std::optional<TRefusal> DecodeRefused(std::span<const std::uint8_t> payload);
std::optional<TSessionPlayer> DecodeJoined(std::span<const std::uint8_t> payload);
std::optional<std::int32_t> DecodeLeft(std::span<const std::uint8_t> payload);
std::optional<TSeatKey> DecodeSeatKey(std::span<const std::uint8_t> payload);
std::optional<std::vector<TTableInfo>> DecodeTables(std::span<const std::uint8_t> payload);
// A program message is 4..292 bytes; what it says is for the game to judge.
bool IsDataMessageSize(std::size_t size);
struct THostData {
  std::int32_t SenderId = 0;
  std::span<const std::uint8_t> Message;
};
std::optional<THostData> DecodeHostData(std::span<const std::uint8_t> payload);

// Passwords compared in a time that tells nothing of where or whether they differ.
bool SamePassword(std::string_view offered, std::string_view expected);
bool SameKey(const TSeatKey& offered, const TSeatKey& expected);

}  // namespace kem
