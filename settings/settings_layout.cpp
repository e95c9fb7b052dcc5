/*
 * Turns the settings record and player names into fixed-size byte arrays and back, one field at a
 * time, so struct padding and the host's byte order have no effect on the result. The offsets feed
 * two field lists, the shorter one nested in the longer. Each settings encoder or decoder hands a
 * list a lambda, which calls the Put or Get overload for the field's type. Nothing is kept between
 * calls.
 */
#include "settings/settings_layout.h"

#include <algorithm>

namespace kem {
namespace {

// Where each field lies in the record. Each one starts where the one before ends:
// the record is packed, and the asserts below keep it so.
constexpr std::size_t kVersion = 0;
// A short string takes one length byte and then its capacity, so Version fills bytes 0..8 and
// Scale starts at 0 + 1 + 8 = 9.
constexpr std::size_t kScale = 9;
constexpr std::size_t kNewWordsShow = 10;
constexpr std::size_t kAlwaysLoadDictionary = 11;
constexpr std::size_t kBadWordsInfo = 12;
constexpr std::size_t kExchangeInfo = 13;
constexpr std::size_t kPassInfo = 14;
constexpr std::size_t kCompLettersInfo = 15;
constexpr std::size_t kColorBack = 16;
constexpr std::size_t kColorField = 20;
constexpr std::size_t kColorButton = 24;
constexpr std::size_t kUserGraph = 28;
constexpr std::size_t kGraphFile = 29;
constexpr std::size_t kPlayerController = 285;
constexpr std::size_t kDictionary = 289;
constexpr std::size_t kCPULevel = 545;
constexpr std::size_t kTimeForGame = 546;
constexpr std::size_t kTimeForMove = 547;
constexpr std::size_t kDisabledWords = 548;
constexpr std::size_t kPlayersCount = 549;

using S = TGameSettings;
// These stop the build when a field's size and the offsets disagree. Were Scale to grow to two
// bytes, the next assert would fail (10 against 9 + 2), and each later offset would have to move
// by one.
static_assert(kScale == kVersion + sizeof(S::Version));
static_assert(kNewWordsShow == kScale + sizeof(S::Scale));
static_assert(kAlwaysLoadDictionary == kNewWordsShow + sizeof(S::NewWordsShow));
static_assert(kBadWordsInfo == kAlwaysLoadDictionary + sizeof(S::AlwaysLoadDictionary));
static_assert(kExchangeInfo == kBadWordsInfo + sizeof(S::BadWordsInfo));
static_assert(kPassInfo == kExchangeInfo + sizeof(S::ExchangeInfo));
static_assert(kCompLettersInfo == kPassInfo + sizeof(S::PassInfo));
static_assert(kColorBack == kCompLettersInfo + sizeof(S::CompLettersInfo));
static_assert(kColorField == kColorBack + sizeof(S::ColorBack));
static_assert(kColorButton == kColorField + sizeof(S::ColorField));
static_assert(kUserGraph == kColorButton + sizeof(S::ColorButton));
static_assert(kGraphFile == kUserGraph + sizeof(S::UserGraph));
static_assert(kPlayerController == kGraphFile + sizeof(S::GraphFile));
static_assert(kDictionary == kPlayerController + sizeof(S::PlayerController));
static_assert(kCPULevel == kDictionary + sizeof(S::Dictionary));
static_assert(kTimeForGame == kCPULevel + sizeof(S::CPULevel));
static_assert(kTimeForMove == kTimeForGame + sizeof(S::TimeForGame));
static_assert(kDisabledWords == kTimeForMove + sizeof(S::TimeForMove));
static_assert(kPlayersCount == kDisabledWords + sizeof(S::DisabledWords));
static_assert(kSettingsRecordSize == kPlayersCount + sizeof(S::PlayersCount));
// The game block must be one unbroken run of the record: 285 + 264 = 549, exactly where
// PlayersCount begins, so the player count stays outside the block.
static_assert(kGameBlockOffset == kPlayerController);
static_assert(kGameBlockOffset + kGameBlockSize == kPlayersCount);
static_assert(kPlayerNameSize == sizeof(TPlayerName));

// Writing a field: exactly sizeof(field) bytes at `at`.
void Put(std::uint8_t* at, std::uint8_t value) { at[0] = value; }
void Put(std::uint8_t* at, bool value) { at[0] = value ? 1 : 0; }
// Shifting puts the low byte first on any host: the colour 0x00112233 goes out as 33 22 11 00.
void Put(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
// The conversion to unsigned wraps modulo 2^32, so -1 is written as FF FF FF FF and Get turns it
// back into -1.
void Put(std::uint8_t* at, std::int32_t value) { Put(at, static_cast<std::uint32_t>(value)); }
void Put(std::uint8_t* at, const std::array<std::uint8_t, 4>& value) {
  std::copy(value.begin(), value.end(), at);
}
// Takes N + 1 bytes at `at`, however short the text is.
template <std::size_t N>
void Put(std::uint8_t* at, const ShortString<N>& value) {
  at[0] = value.length;
  std::copy(value.text.begin(), value.text.end(), at + 1);
}

// Reading a field back from the same bytes.
void Get(const std::uint8_t* at, std::uint8_t& value) { value = at[0]; }
void Get(const std::uint8_t* at, bool& value) { value = at[0] != 0; }
// The bytes are OR-ed in, so the value must start at zero. Each byte is widened before the shift;
// as a plain int, a byte of 0x80 or more would not fit when shifted by 24.
void Get(const std::uint8_t* at, std::uint32_t& value) {
  value = 0;
  for (int i = 0; i < 4; ++i) value |= std::uint32_t{at[i]} << (8 * i);
}
void Get(const std::uint8_t* at, std::int32_t& value) {
  std::uint32_t bits = 0;
  Get(at, bits);
  value = static_cast<std::int32_t>(bits);
}
void Get(const std::uint8_t* at, std::array<std::uint8_t, 4>& value) {
  std::copy_n(at, value.size(), value.begin());
}
// Reads N + 1 bytes whatever the length byte says, the mirror of Put, so the bytes after the text
// survive a round trip.
template <std::size_t N>
void Get(const std::uint8_t* at, ShortString<N>& value) {
  value.length = at[0];
  std::copy_n(at + 1, N, value.text.begin());
}

// One list of (offset, field) serves writing and reading alike.
template <class Settings, class Visit>
void VisitGameBlock(Settings& s, Visit&& visit) {
  // Offsets count from the start of the whole record here too; the game block functions subtract
  // kGameBlockOffset themselves.
  visit(kPlayerController, s.PlayerController);
  visit(kDictionary, s.Dictionary);
  visit(kCPULevel, s.CPULevel);
  visit(kTimeForGame, s.TimeForGame);
  visit(kTimeForMove, s.TimeForMove);
  visit(kDisabledWords, s.DisabledWords);
}

// Settings is deduced as const when encoding and as non-const when decoding, so one list yields
// read-only or writable fields. A new field must be added here as well as to the offsets, or its
// bytes stay zero and it decodes to its default.
template <class Settings, class Visit>
void VisitRecord(Settings& s, Visit&& visit) {
  visit(kVersion, s.Version);
  visit(kScale, s.Scale);
  visit(kNewWordsShow, s.NewWordsShow);
  visit(kAlwaysLoadDictionary, s.AlwaysLoadDictionary);
  visit(kBadWordsInfo, s.BadWordsInfo);
  visit(kExchangeInfo, s.ExchangeInfo);
  visit(kPassInfo, s.PassInfo);
  visit(kCompLettersInfo, s.CompLettersInfo);
  visit(kColorBack, s.ColorBack);
  visit(kColorField, s.ColorField);
  visit(kColorButton, s.ColorButton);
  visit(kUserGraph, s.UserGraph);
  visit(kGraphFile, s.GraphFile);
  VisitGameBlock(s, visit);
  visit(kPlayersCount, s.PlayersCount);
}

}  // namespace

TSettingsBytes EncodeSettings(const TGameSettings& settings) {
  TSettingsBytes bytes{};
  VisitRecord(settings, [&](std::size_t offset, const auto& field) {
    Put(bytes.data() + offset, field);
  });
  return bytes;
}

TGameSettings DecodeSettings(const TSettingsBytes& bytes) {
  TGameSettings settings;
  VisitRecord(settings, [&](std::size_t offset, auto& field) { Get(bytes.data() + offset, field); });
  return settings;
}

TGameBlockBytes EncodeGameBlock(const TGameSettings& settings) {
  TGameBlockBytes bytes{};
  VisitGameBlock(settings, [&](std::size_t offset, const auto& field) {
    // Brings a record offset down to the block: Dictionary goes to 289 - 285 = 4 and DisabledWords
    // to 548 - 285 = 263, the block's last byte.
    Put(bytes.data() + (offset - kGameBlockOffset), field);
  });
  return bytes;
}

void DecodeGameBlock(const TGameBlockBytes& bytes, TGameSettings& settings) {
  VisitGameBlock(settings, [&](std::size_t offset, auto& field) {
    Get(bytes.data() + (offset - kGameBlockOffset), field);
  });
}

TPlayerNameBytes EncodePlayerName(const TPlayerName& name) {
  TPlayerNameBytes bytes{};
  Put(bytes.data(), name);
  return bytes;
}

TPlayerName DecodePlayerName(const TPlayerNameBytes& bytes) {
  TPlayerName name;
  Get(bytes.data(), name);
  return name;
}

}  // namespace kem
