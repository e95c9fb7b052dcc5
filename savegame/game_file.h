// The saved game file (".kemgra", our own format): everything needed to continue a
// game exactly where it stood, and every move so far with the position it was played
// from. Little-endian throughout:
//   "KEMGRA", u16 version, u32 body length, u32 CRC-32 of the body, then the body:
//   u32 seed the game was dealt from; the 264-byte game block of the settings; four
//   seats (u8 kind, 65-byte name); u8 1 when saved by a network host; the position now;
//   the position the current turn began from and u32 record lines then; u32 record
//   lines, each u8 length and text; u32 moves, each the 29-byte move record, u32 record
//   lines before it and the position its turn began from; from version 2 on, the hints
//   asked for by seats 1..4, a u16 each (version 1 files read as none asked for).
// A position is the random generator's state, the bag in order, the current seat, the
// seats' scores, racks, clocks and counters, the board, the limits and the end flag.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "rules/game_record.h"
#include "rules/game_state.h"
#include "settings/settings_record.h"
#include "text/wire_bytes.h"

namespace kem {

// Who played a seat when the game was saved.
enum class TSeatKind : std::uint8_t { Empty = 0, Computer = 1, Local = 2, Remote = 3 };

struct TSavedSeat {
  TSeatKind Kind = TSeatKind::Empty;
  TPlayerName Name;  // as the seat was shown ("Komputer" for the computer)

  bool operator==(const TSavedSeat& other) const {
    return Kind == other.Kind && Name.Get() == other.Name.Get();
  }
};

struct TSavedGame {
  TGameSettings Settings;  // only the fields of the game block are kept
  std::array<TSavedSeat, kSeats> Seats{};
  bool NetworkHost = false;  // a network game, saved at its host
  // The game now. Not kept: the local move record (every tile back on the rack), the
  // waiting and observer flags, the texts of the last judged move.
  TGameState Game;
  TGameRecord Record;
};

inline constexpr std::uint16_t kGameFileVersion = 2;
// The oldest version read; what it lacks reads as nothing.
inline constexpr std::uint16_t kGameFileFirstVersion = 1;
inline constexpr std::size_t kPositionSize = 877;
inline constexpr std::size_t kGameFileMaxSize = 16u << 20;

// One position in its kPositionSize bytes, as the file holds it; read unchecked
// (PositionFault judges it), a short read leaves `in` failed.
void PutPosition(TWireWriter& out, const TGameState& game);
TGameState TakePosition(TWireReader& in);

std::vector<std::uint8_t> EncodeGameFile(const TSavedGame& saved);

// The CRC-32 (as in zip) that the header holds for the body.
std::uint32_t GameFileChecksum(std::span<const std::uint8_t> body);
inline constexpr std::size_t kGameFileHeaderSize = 16;

// A saved game, or why it cannot be used (a Windows-1250 message for the user). Read
// as untrusted bytes: nothing is returned unless every part is whole and possible.
struct TGameFileRead {
  std::optional<TSavedGame> Game;
  std::string Error;
};
TGameFileRead DecodeGameFile(std::span<const std::uint8_t> bytes);

// Writes a temporary file beside `path`, flushes it to the disk and renames it over
// `path`; on failure the temporary file is removed and `path` is left as it was.
bool WriteGameFile(const std::filesystem::path& path, const TSavedGame& saved);
TGameFileRead ReadGameFile(const std::filesystem::path& path);

}  // namespace kem
