// The byte form of the settings record as it lies in "kem.dat": 553 bytes, packed,
// little-endian. Bytes 285..548 (seat controllers, dictionary, level, time limits,
// disallowed words) also travel alone as the game block of a network message.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "settings/settings_record.h"

namespace kem {

inline constexpr std::size_t kSettingsRecordSize = 553;
inline constexpr std::size_t kGameBlockOffset = 285;
inline constexpr std::size_t kGameBlockSize = 264;
inline constexpr std::size_t kPlayerNameSize = 65;

using TSettingsBytes = std::array<std::uint8_t, kSettingsRecordSize>;
using TGameBlockBytes = std::array<std::uint8_t, kGameBlockSize>;
using TPlayerNameBytes = std::array<std::uint8_t, kPlayerNameSize>;

// Booleans are written as 0 or 1; short strings with every byte of their capacity,
// so the bytes after the text go out as they stand.
TSettingsBytes EncodeSettings(const TGameSettings& settings);
// Any non-zero boolean byte reads as true. No field is range-checked here.
TGameSettings DecodeSettings(const TSettingsBytes& bytes);

TGameBlockBytes EncodeGameBlock(const TGameSettings& settings);
// Changes only the fields of the game block; the rest of `settings` stays.
void DecodeGameBlock(const TGameBlockBytes& bytes, TGameSettings& settings);

TPlayerNameBytes EncodePlayerName(const TPlayerName& name);
TPlayerName DecodePlayerName(const TPlayerNameBytes& bytes);

}  // namespace kem
