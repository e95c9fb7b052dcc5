// The settings record: everything the user chooses, kept between runs in "kem.dat".
// In memory a plain struct; its 553-byte file form is written and read explicitly
// (settings_layout.h), little-endian, field by field.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "text/short_string.h"

namespace kem {

using TPlayerName = ShortString<64>;

struct TGameSettings {
  ShortString<8> Version;
  bool Scale = false;
  bool NewWordsShow = false;
  bool AlwaysLoadDictionary = false;
  bool BadWordsInfo = false;
  bool ExchangeInfo = false;
  bool PassInfo = false;
  bool CompLettersInfo = false;
  std::uint32_t ColorBack = 0;  // Windows colour 0x00BBGGRR
  std::uint32_t ColorField = 0;
  std::uint32_t ColorButton = 0;
  bool UserGraph = false;
  ShortString<255> GraphFile;
  std::array<std::uint8_t, 4> PlayerController{};  // controller index of seats 1..4
  ShortString<255> Dictionary;
  std::uint8_t CPULevel = 0;     // 0..4 = levels 1..5; kLevelSix, kLevelSeven in memory only
  std::uint8_t TimeForGame = 0;  // 0..11 = (i + 1) * 5 min, 12 = no limit
  std::uint8_t TimeForMove = 0;  // 0..9 = (i + 1) * 30 s, 10 = no limit
  bool DisabledWords = false;
  std::int32_t PlayersCount = 0;
};

// Controller indexes of a seat.
inline constexpr std::uint8_t kControllerNone = 0;      // "Brak"
inline constexpr std::uint8_t kControllerComputer = 1;  // "Komputer"
inline constexpr std::uint8_t kControllerFirstName = 2;

// The program's one set of settings, made at start-up and handed to whoever needs it.
// PlayerNames is the list itself; Settings.PlayersCount follows its size.
struct TSettingsStore {
  TGameSettings Settings;         // live values
  TGameSettings DefaultSettings;  // built-in values, never changed after start-up
  std::vector<TPlayerName> PlayerNames;
};

// "kem.dat" and the settings message know levels 1..5 only, 4 and any larger value
// being level 5: levels 6 and 7 go there as 4, and our own options file says which
// was chosen.
inline constexpr std::uint8_t kTopRecordedLevel = 4;
inline constexpr std::uint8_t kLevelSix = 5;
inline constexpr std::uint8_t kLevelSeven = 6;

// The level as "kem.dat" and the settings message carry it.
inline std::uint8_t RecordedLevel(std::uint8_t level) {
  return level > kTopRecordedLevel ? kTopRecordedLevel : level;
}

// The level's number in the menu, 1..7.
inline int LevelNumber(std::uint8_t level) { return level <= kLevelSeven ? level + 1 : kTopRecordedLevel + 1; }

// What the options file keeps of the level in play: the number of a level above 5, else 0.
inline int LevelAboveFive(std::uint8_t level) { return level > kTopRecordedLevel ? LevelNumber(level) : 0; }

// The level in play from a recorded one and the options file's level above 5.
inline std::uint8_t ChosenLevel(std::uint8_t recorded, int levelAboveFive) {
  if (recorded < kTopRecordedLevel) return recorded;
  for (const std::uint8_t level : {kLevelSix, kLevelSeven}) {
    if (levelAboveFive == LevelNumber(level)) return level;
  }
  return kTopRecordedLevel;
}

inline constexpr std::uint8_t kTimeForMoveUnlimited = 10;
inline constexpr std::uint8_t kTimeForGameUnlimited = 12;

}  // namespace kem
