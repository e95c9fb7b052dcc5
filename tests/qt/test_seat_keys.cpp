// Seat keys: the HELLO that carries one beside the old forms, the frame that gives
// one, and the host's and the client's keeping of them.
#include <gtest/gtest.h>

#include <optional>

#include "net/seat_keys.h"
#include "net/session_frames.h"

namespace kem {
namespace {

// Drops the five bytes ahead of the payload, the last of which, at index 4, is the frame's type.
// The frame must hold at least those five, or the range would start past its end.
TWireBytes Payload(const TWireBytes& frame) { return {frame.begin() + 5, frame.end()}; }

// Sixteen bytes that all differ, so a key decoded with bytes swapped or shifted can't compare
// equal.
constexpr TSeatKey kKey = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0xFF, 0xFE, 0xFD, 0xFC, 0xFB, 0xFA};

TEST(SeatKeys, HelloFormsOldAndNewDecode) {
  const TWireBytes plain = Payload(EncodeHello({kAppGuid, "Ola", "tajne"}));
  const struct {
    const char* What;
    std::uint8_t Table;
    std::optional<TSeatKey> Key;
    // A key always brings the table byte with it, even for table 0: 1 + 16 = 17. Without a key,
    // table 0 adds nothing and any other table adds one byte.
    std::size_t Extra;  // bytes after the texts
  } cases[] = {
      {"neither", 0, std::nullopt, 0},
      {"a table", 3, std::nullopt, 1},
      {"a key, any table", 0, kKey, 17},
      {"a table and a key", 200, kKey, 17},
  };
  for (const auto& c : cases) {
    const TWireBytes payload = Payload(EncodeHello({kAppGuid, "Ola", "tajne", c.Table, c.Key}));
    EXPECT_EQ(payload.size(), plain.size() + c.Extra) << c.What;
    // The longer forms only append: the bytes of the plain HELLO stay as they were at the front.
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), payload.begin())) << c.What;
    const auto hello = DecodeHello(payload);
    ASSERT_TRUE(hello) << c.What;
    EXPECT_EQ(hello->Name, "Ola") << c.What;
    EXPECT_EQ(hello->Password, "tajne") << c.What;
    EXPECT_EQ(hello->Table, c.Table) << c.What;
    EXPECT_EQ(hello->Key, c.Key) << c.What;
  }
}

// After the texts only 0, 1 or 17 bytes are accepted. The cut key leaves 16, the overlong ones 18
// or 19. A lone table byte of 0 is refused too, since table 0 without a key is sent as no byte at
// all.
TEST(SeatKeys, HelloCutOrOverlongIsRefused) {
  const TWireBytes plain = Payload(EncodeHello({kAppGuid, "Ola", "tajne"}));
  const TWireBytes keyed = Payload(EncodeHello({kAppGuid, "Ola", "tajne", 0, kKey}));
  const auto with = [](TWireBytes bytes, std::initializer_list<std::uint8_t> more) {
    bytes.insert(bytes.end(), more);
    return bytes;
  };
  const auto cut = [](const TWireBytes& bytes, std::size_t by) {
    return TWireBytes(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(by));
  };
  const struct {
    const char* What;
    TWireBytes Payload;
  } cases[] = {
      {"password cut", cut(plain, 1)},
      {"table 0 alone", with(plain, {0})},
      {"two bytes after", with(plain, {2, 2})},
      {"key one byte short", cut(keyed, 1)},
      {"key a byte too long", with(keyed, {1})},
      {"key and two bytes more", with(keyed, {1, 1})},
      {"table, key, then a table again", with(keyed, {3})},
      {"nothing", {}},
  };
  for (const auto& c : cases) EXPECT_FALSE(DecodeHello(c.Payload)) << c.What;
}

TEST(SeatKeys, KeyFrameAndRefusal) {
  const TWireBytes frame = EncodeSeatKey(kKey);
  EXPECT_EQ(frame.size(), 5u + kSeatKeySize);
  EXPECT_EQ(frame[4], 10);
  EXPECT_EQ(DecodeSeatKey(Payload(frame)), kKey);
  // One byte under and one over the sixteen of a key: the length must match exactly.
  EXPECT_FALSE(DecodeSeatKey(TWireBytes(15, 1)));
  EXPECT_FALSE(DecodeSeatKey(TWireBytes(17, 1)));
  EXPECT_EQ(DecodeRefused(TWireBytes{8}), TRefusal::WrongKey);
  TFrameReader reader;
  reader.Feed(frame);
  TFrame read;
  ASSERT_EQ(reader.Next(read), TFrameReader::TStatus::Frame);
  EXPECT_EQ(read.Type, TFrameType::SeatKey);
  // The first frame was read whole, so the same reader starts afresh here. Type 11, one above the
  // key frame's 10, is refused.
  reader.Feed(TWireBytes{1, 0, 0, 0, 11});
  EXPECT_EQ(reader.Next(read), TFrameReader::TStatus::Bad);
}

TEST(SeatKeys, EveryByteOfAKeyCounts) {
  for (std::size_t i = 0; i < kSeatKeySize; ++i) {
    TSeatKey other = kKey;
    // Flipping the top bit changes the byte whatever its value, so a comparison that skipped
    // position i would fail here.
    other[i] ^= 0x80;
    EXPECT_FALSE(SameKey(other, kKey)) << i;
  }
  EXPECT_TRUE(SameKey(kKey, kKey));
}

// A name without a key admits anyone. Once a key is issued, only that key opens the name, until
// Forget drops that one name or Clear drops them all.
TEST(SeatKeys, HostKeepsOneKeyPerNameUntilItIsForgotten) {
  TSeatKeys keys;
  EXPECT_TRUE(keys.Admits("Ala", std::nullopt));  // a newcomer
  const TSeatKey ala = keys.Issue("Ala");
  const TSeatKey bob = keys.Issue("Bob");
  EXPECT_NE(ala, bob);
  EXPECT_TRUE(keys.Admits("Ala", ala));
  EXPECT_FALSE(keys.Admits("Ala", std::nullopt));
  EXPECT_FALSE(keys.Admits("Ala", bob));
  EXPECT_TRUE(keys.Admits("Cyd", bob));  // a name without a key takes whatever comes
  keys.Forget("Ala");
  EXPECT_FALSE(keys.Has("Ala"));
  EXPECT_TRUE(keys.Admits("Ala", std::nullopt));
  EXPECT_TRUE(keys.Has("Bob"));
  keys.Clear();
  EXPECT_TRUE(keys.Admits("Bob", std::nullopt));
}

TEST(SeatKeys, ClientKeepsAKeyForEachPlace) {
  TKeyRing ring;
  ring.Keep({"10.0.0.1", 47215, 0}, kKey);
  EXPECT_EQ(ring.For({"10.0.0.1", 47215, 0}), kKey);
  // Each place differs from the kept one in a single part, so a lookup that ignored that part
  // would wrongly find the key.
  for (const TKeyRing::TPlace& other : {TKeyRing::TPlace{"10.0.0.2", 47215, 0}, TKeyRing::TPlace{"10.0.0.1", 47216, 0},
                                        TKeyRing::TPlace{"10.0.0.1", 47215, 1}}) {
    EXPECT_EQ(ring.For(other), std::nullopt);
  }
  TSeatKey newer = kKey;
  newer[0] = 0;
  // Keeping a key for a place already known replaces the old one.
  ring.Keep({"10.0.0.1", 47215, 0}, newer);
  EXPECT_EQ(ring.For({"10.0.0.1", 47215, 0}), newer);
}

}  // namespace
}  // namespace kem
