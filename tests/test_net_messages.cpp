// The four program messages: exact bytes at their offsets, and every message of a
// wrong size, kind, sub-kind, code or seat refused.
#include <gtest/gtest.h>

#include "net/net_messages.h"
#include "settings/settings_defaults.h"

namespace kem {
namespace {

// Slot bytes differ from one another, so a swapped or shifted byte shows up in a comparison. They
// are chosen for that and do not describe a playable move.
TMoveRecord SampleRecord() {
  TMoveRecord record;
  record.Seat = 3;
  for (int i = 0; i < kRackSize; ++i) {
    record.Slots[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(10 + i),
                       static_cast<std::uint8_t>(20 + i)};
    record.BlankLetters[i] = static_cast<std::uint8_t>(i == 4 ? 7 : 0);
  }
  return record;
}

// Reads four bytes with the lowest first. The top byte is widened to unsigned before its shift,
// since as a plain int a value of 128 or more would be shifted into the sign bit.
std::uint32_t U32At(const TWireBytes& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t{bytes[at + 3]} << 24;
}

// The 292 bytes are kind, sub-kind, the record from offset 2, a spare byte at 31, the clock at 32,
// the line's length at 36 and 255 bytes of room for the line: 37 + 255 = 292.
TEST(NetMessages, MoveLayout) {
  const TNetMove move{TMoveKind::mvApplied, SampleRecord(), -2, "zupa (12)"};
  const TWireBytes bytes = EncodeNetMove(move);
  ASSERT_EQ(bytes.size(), 292u);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], 0);
  const TMoveRecordBytes record = EncodeMoveRecord(move.Record);
  EXPECT_TRUE(std::equal(record.begin(), record.end(), bytes.begin() + 2));
  EXPECT_EQ(bytes[2], 3);   // the seat leads the record
  EXPECT_EQ(bytes[31], 0);  // not meaningful: zero
  // The clock is signed and may be below zero; -2 travels in two's complement as FE FF FF FF.
  EXPECT_EQ(U32At(bytes, 32), 0xFFFFFFFEu);
  // "zupa (12)" has 9 characters, so it fills offsets 37 to 45 and the byte at 46 is the first
  // unused one.
  EXPECT_EQ(bytes[36], 9);
  EXPECT_EQ(std::string(bytes.begin() + 37, bytes.begin() + 46), "zupa (12)");
  EXPECT_EQ(bytes[46], 0);
  EXPECT_EQ(DecodeNetMove(bytes), move);
}

// The encoder drops the line of a proposal and the decoder does not look at its length, so a line
// cannot get through from either side. The clock is carried all the same.
TEST(NetMessages, ProposalCarriesNoLine) {
  const TNetMove proposal{TMoveKind::mvProposal, SampleRecord(), 300, "ignored"};
  const TWireBytes bytes = EncodeNetMove(proposal);
  EXPECT_EQ(bytes[1], 1);
  EXPECT_EQ(bytes[36], 0);
  TWireBytes noisy = bytes;
  noisy[36] = 200;  // whatever a sender leaves there is not read
  const auto decoded = DecodeNetMove(noisy);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->Line, "");
  EXPECT_EQ(decoded->GameClock, 300);
}

TEST(NetMessages, TextLayoutAndCut) {
  const TNetText chat{TTextKind::ntExchange, "Gracz 2 wymienia p\xB3ytki (3)"};
  const TWireBytes bytes = EncodeNetText(chat);
  ASSERT_EQ(bytes.size(), 258u);
  EXPECT_EQ(bytes[0], 2);
  EXPECT_EQ(bytes[1], 2);
  EXPECT_EQ(bytes[2], chat.Text.size());
  // The text begins at offset 3, after kind, sub-kind and length. The byte 0xB3 is at index 18 of
  // the text, thus at 21 in the message, and passes through unconverted.
  EXPECT_EQ(bytes[2 + 19], 0xB3);
  EXPECT_EQ(DecodeNetText(bytes), chat);

  // The length has a single byte, so 255 characters are the most a text can carry; the rest of the
  // 300 is cut off without an error.
  const TWireBytes longText = EncodeNetText({TTextKind::ntChat, std::string(300, 'a')});
  EXPECT_EQ(longText[2], 255);
  EXPECT_EQ(DecodeNetText(longText)->Text, std::string(255, 'a'));
}

// Kind at 0, the game block from 1 to 264, then the version as a length at 265 and eight
// characters: 266 + 8 = 274. Inside the block come four controllers, the dictionary name with its
// length at 5, and the computer's level at 261.
TEST(NetMessages, SettingsLayout) {
  TGameSettings settings = MakeDefaultSettings();
  settings.PlayerController = {2, 1, 0, 3};
  settings.Dictionary.Set("slowa.txt");
  settings.CPULevel = 4;
  const TNetSettings message{EncodeGameBlock(settings), SettingsVersion};
  const TWireBytes bytes = EncodeNetSettings(message);
  ASSERT_EQ(bytes.size(), 274u);
  EXPECT_EQ(bytes[0], 3);
  EXPECT_EQ((TWireBytes{bytes.begin() + 1, bytes.begin() + 5}), (TWireBytes{2, 1, 0, 3}));
  EXPECT_EQ(bytes[5], 9);
  EXPECT_EQ(bytes[261], 4);
  EXPECT_EQ(bytes[265], 8);
  EXPECT_EQ(std::string(bytes.begin() + 266, bytes.end()), "1.22    ");
  const auto decoded = DecodeNetSettings(bytes);
  ASSERT_TRUE(decoded);
  EXPECT_TRUE(decoded->SameVersion(SettingsVersion));
  // The block is decoded over default settings, as a receiver would lay it over its own.
  TGameSettings mirrored = MakeDefaultSettings();
  DecodeGameBlock(decoded->GameBlock, mirrored);
  EXPECT_EQ(mirrored.PlayerController, settings.PlayerController);
  EXPECT_EQ(mirrored.Dictionary.Get(), "slowa.txt");
}

// The trailing spaces of the version count: changing the last of the eight characters is enough to
// differ. So is a shorter length over the same characters.
TEST(NetMessages, VersionComparesLengthAndAllEightCharacters) {
  TNetSettings message{{}, SettingsVersion};
  EXPECT_TRUE(message.SameVersion(SettingsVersion));
  message.Version.text[7] = 'x';
  EXPECT_FALSE(message.SameVersion(SettingsVersion));
  message.Version = SettingsVersion;
  message.Version.length = 4;
  EXPECT_FALSE(message.SameVersion(SettingsVersion));
}

// Code and argument are four bytes each with the lowest first, at offsets 4 and 8. Only a start
// carries its argument; for an end the 99 is written as zero and decodes as 0.
TEST(NetMessages, ControlLayout) {
  const TWireBytes start = EncodeNetControl({TControlCode::ctStart, 0xA1B2C3D4u});
  EXPECT_EQ(start, (TWireBytes{4, 0, 0, 0, 1, 0, 0, 0, 0xD4, 0xC3, 0xB2, 0xA1}));
  EXPECT_EQ(DecodeNetControl(start), (TNetControl{TControlCode::ctStart, 0xA1B2C3D4u}));
  const TWireBytes end = EncodeNetControl({TControlCode::ctEnd, 99});
  EXPECT_EQ(end, (TWireBytes{4, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(DecodeNetControl(end), (TNetControl{TControlCode::ctEnd, 0}));
}

TEST(NetMessages, KindNeedsItsExactSize) {
  struct Case {
    TWireBytes message;
    std::optional<TNetMessageKind> kind;
  };
  const TWireBytes move = EncodeNetMove({TMoveKind::mvApplied, SampleRecord(), 0, ""});
  TWireBytes shortMove(move.begin(), move.end() - 1);
  TWireBytes longMove = move;
  longMove.push_back(0);
  // A message's kind is found from its first byte and its size alone. Filling a vector with one
  // value is therefore enough: twelve bytes of 4 count as a control message although the code in
  // them is not a known one.
  const Case cases[] = {
      {{}, std::nullopt},
      {move, TNetMessageKind::nmMove},
      {shortMove, std::nullopt},
      {longMove, std::nullopt},
      {TWireBytes(258, 2), TNetMessageKind::nmText},
      {TWireBytes(274, 3), TNetMessageKind::nmSettings},
      {TWireBytes(12, 4), TNetMessageKind::nmControl},
      {TWireBytes(12, 0), std::nullopt},
      {TWireBytes(12, 5), std::nullopt},
      {TWireBytes(292, 2), std::nullopt},  // a text's kind at a move's size
  };
  for (const Case& c : cases) EXPECT_EQ(NetMessageKind(c.message), c.kind) << c.message.size();
  EXPECT_FALSE(DecodeNetMove(shortMove));
  EXPECT_FALSE(DecodeNetMove(longMove));
  // A well-formed message of another kind must be refused as well, not just one of a wrong size.
  EXPECT_FALSE(DecodeNetText(move));
  EXPECT_FALSE(DecodeNetSettings(TWireBytes(273, 3)));
  EXPECT_FALSE(DecodeNetControl(TWireBytes(11, 4)));
}

TEST(NetMessages, UnknownSubKindsCodesAndSeatsRefused) {
  TWireBytes move = EncodeNetMove({TMoveKind::mvProposal, SampleRecord(), 0, ""});
  for (std::uint8_t seat : {0, 5, 255}) {
    // Offset 2 is the seat, the first byte of the record. The values lie just below the range,
    // just above it and at the byte's limit.
    move[2] = seat;
    EXPECT_FALSE(DecodeNetMove(move)) << int(seat);
  }
  // The seat is made good again first, so that the refusal after the next change is due to the
  // sub-kind.
  move[2] = 4;
  EXPECT_TRUE(DecodeNetMove(move));
  move[1] = 2;
  EXPECT_FALSE(DecodeNetMove(move));

  TWireBytes text = EncodeNetText({TTextKind::ntPass, "x"});
  EXPECT_TRUE(DecodeNetText(text));
  text[1] = 4;
  EXPECT_FALSE(DecodeNetText(text));

  // 0x101 has the low byte of ctStart, so it is refused only if all four bytes of the code are
  // compared.
  for (std::uint32_t code : {0u, 3u, 0x101u, 0xFFFFFFFFu}) {
    TWireBytes control(12, 0);
    control[0] = 4;
    // The code is written by hand, lowest byte first, to put values into the message that have no
    // enumerator.
    for (int i = 0; i < 4; ++i) control[4 + i] = static_cast<std::uint8_t>(code >> (8 * i));
    EXPECT_FALSE(DecodeNetControl(control)) << code;
  }
}

}  // namespace
}  // namespace kem
