// The frames of a network session: exact bytes, the stream cut into frames however
// it arrives, and malformed frames and payloads refused.
#include <gtest/gtest.h>

#include "net/session_frames.h"

namespace kem {
namespace {

// Drains the reader until it has no whole frame to give. The status that ended the loop goes out
// through `last`, so the caller can tell a stream that needs more bytes from a bad one.
std::vector<TFrame> ReadAll(TFrameReader& reader, TFrameReader::TStatus& last) {
  std::vector<TFrame> frames;
  TFrame frame;
  while ((last = reader.Next(frame)) == TFrameReader::TStatus::Frame) frames.push_back(frame);
  return frames;
}

// Drops the header, four length bytes and one type byte, since the decoders take the payload
// alone. The frame must hold at least those 5 bytes.
TWireBytes Payload(const TWireBytes& frame) { return {frame.begin() + 5, frame.end()}; }

TEST(SessionFrames, ExactBytes) {
  // The length counts the type byte and the payload but not itself, so a frame without payload has
  // length 1.
  EXPECT_EQ(EncodeFrame(TFrameType::Ping, {}), (TWireBytes{1, 0, 0, 0, 7}));
  EXPECT_EQ(EncodeRefused(TRefusal::WrongPassword), (TWireBytes{2, 0, 0, 0, 3, 2}));
  EXPECT_EQ(EncodeLeft(0x01020304), (TWireBytes{5, 0, 0, 0, 5, 4, 3, 2, 1}));
  // 9 = type 1 + id 4 + name count 1 + 3 letters. The id is a signed little-endian number, so -2
  // becomes FE FF FF FF.
  EXPECT_EQ(EncodeJoined({-2, "Ala"}), (TWireBytes{9, 0, 0, 0, 4, 0xFE, 0xFF, 0xFF, 0xFF, 3,
                                                   'A', 'l', 'a'}));
  const std::uint8_t message[] = {4, 0, 0, 0};
  // 9 = type 1 + id 4 + message 4. The message has no count of its own in front; it runs to the
  // end of the frame.
  EXPECT_EQ(EncodeHostData(2, message), (TWireBytes{9, 0, 0, 0, 6, 2, 0, 0, 0, 4, 0, 0, 0}));

  const TWireBytes hello = EncodeHello({kAppGuid, "Ola", "tajne"});
  // Type 1, GUID 16, then the name and the password, each with a count byte in front: 1 + 3 and 1
  // + 5.
  TWireBytes expected = {1 + 16 + 4 + 6, 0, 0, 0, 1};
  expected.insert(expected.end(), kAppGuid.begin(), kAppGuid.end());
  // A hex escape takes every hex digit that follows. These end in time because 'O' and 't' are
  // none; a name starting with a letter from a to f would need a split literal.
  const std::string names = "\x03Ola\x05tajne";
  expected.insert(expected.end(), names.begin(), names.end());
  EXPECT_EQ(hello, expected);
  EXPECT_EQ(kAppGuid[0], 0x99);  // {1BA03699-...}: the first group little-endian
  EXPECT_EQ(kAppGuid[15], 0xD3);

  // 23 = type 1 + own id 4 + session name 4 + player count 2 + two players of 6 bytes each. Unlike
  // the name counts, the player count takes two bytes.
  const TWireBytes welcome = EncodeWelcome({2, "Gra", {{1, "A"}, {2, "B"}}});
  EXPECT_EQ(welcome, (TWireBytes{23, 0, 0, 0, 2, 2, 0, 0, 0, 3, 'G', 'r', 'a', 2, 0,
                                 1, 0, 0, 0, 1, 'A', 2, 0, 0, 0, 1, 'B'}));
}

TEST(SessionFrames, RoundTrips) {
  const auto hello = DecodeHello(Payload(EncodeHello({kAppGuid, "\xA3ucja", ""})));
  ASSERT_TRUE(hello);
  EXPECT_EQ(hello->Guid, kAppGuid);
  EXPECT_EQ(hello->Name, "\xA3ucja");
  EXPECT_EQ(hello->Password, "");
  const auto welcome = DecodeWelcome(Payload(EncodeWelcome({3, "S", {{1, "A"}, {3, "C"}}})));
  ASSERT_TRUE(welcome);
  EXPECT_EQ(welcome->YourId, 3);
  EXPECT_EQ(welcome->Players, (std::vector<TSessionPlayer>{{1, "A"}, {3, "C"}}));
  EXPECT_EQ(DecodeJoined(Payload(EncodeJoined({7, "G"}))), (TSessionPlayer{7, "G"}));
  EXPECT_EQ(DecodeLeft(Payload(EncodeLeft(7))), 7);
  EXPECT_EQ(DecodeRefused(Payload(EncodeRefused(TRefusal::Full))), TRefusal::Full);
  EXPECT_EQ(DecodeRefused(Payload(EncodeRefused(TRefusal::NoTable))), TRefusal::NoTable);
}

TEST(SessionFrames, TableChoiceAndTableList) {
  // A plain join is the bytes it always was; a chosen table adds one byte.
  const TWireBytes plain = EncodeHello({kAppGuid, "Ola", "tajne"});
  const TWireBytes atTable = EncodeHello({kAppGuid, "Ola", "tajne", 3});
  EXPECT_EQ(atTable.size(), plain.size() + 1);
  EXPECT_EQ(atTable.back(), 3);
  // A missing table byte decodes as 0, which means that no table was chosen.
  EXPECT_EQ(DecodeHello(Payload(plain))->Table, 0);
  EXPECT_EQ(DecodeHello(Payload(atTable))->Table, 3);

  EXPECT_EQ(EncodeTablesAsk(), (TWireBytes{1, 0, 0, 0, 8}));
  const std::vector<TTableInfo> tables = {{"St\xF3\xB3 1", 1, 2, false, false}, {"St\xF3\xB3 2", 4, 4, true, true}};
  EXPECT_EQ(DecodeTables(Payload(EncodeTables(tables))), tables);
  EXPECT_EQ(DecodeTables(Payload(EncodeTables({}))), std::vector<TTableInfo>{});
  // An entry takes 68 bytes here: name 1 + 64, seats taken, seats in all, and one byte for both
  // flags. However many tables are given, the list must fit one frame, and kMaxTables of them come
  // back.
  const std::vector<TTableInfo> many(60, TTableInfo{std::string(64, 'n'), 0, 4, false, false});
  const TWireBytes full = EncodeTables(many);
  EXPECT_LE(full.size(), kFrameHeaderSize + kMaxFrameLength);
  EXPECT_EQ(DecodeTables(Payload(full))->size(), kMaxTables);
}

TEST(SessionFrames, NamesAreCutTo64) {
  const std::string longName(100, 'n');
  EXPECT_EQ(DecodeJoined(Payload(EncodeJoined({2, longName})))->Name, std::string(64, 'n'));
  // A peer that sends a longer name than ours would is cut, not refused.
  TWireBytes joined = {2, 0, 0, 0, 100};
  // The count byte says 100 and all 100 letters follow, so the payload is well formed; just the
  // first 64 are kept.
  joined.insert(joined.end(), 100, 'n');
  EXPECT_EQ(DecodeJoined(joined)->Name, std::string(64, 'n'));
}

TEST(SessionFrames, ReaderTakesTheStreamInAnyPieces) {
  TWireBytes stream = EncodeFrame(TFrameType::Ping, {});
  const TWireBytes joined = EncodeJoined({4, "Ewa"});
  stream.insert(stream.end(), joined.begin(), joined.end());
  TWireBytes large = EncodeHostData(2, TWireBytes(292, 1));
  stream.insert(stream.end(), large.begin(), large.end());

  // The stream is 5 + 13 + 301 = 319 bytes. Pieces of 1 and 3 split even the length field, a piece
  // of 7 runs from the first frame into the second, and the whole stream brings three frames in
  // one Feed.
  for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{7}, stream.size()}) {
    TFrameReader reader;
    std::vector<TFrame> frames;
    TFrameReader::TStatus last{};
    for (std::size_t at = 0; at < stream.size(); at += piece) {
      // The last piece may be shorter, and a subspan reaching past the end would be undefined
      // behaviour.
      reader.Feed(std::span(stream).subspan(at, std::min(piece, stream.size() - at)));
      for (TFrame& frame : ReadAll(reader, last)) frames.push_back(std::move(frame));
      // Holds after the last piece too: a reader with nothing left over waits for more and does
      // not report an error.
      EXPECT_EQ(last, TFrameReader::TStatus::NeedMore);
    }
    ASSERT_EQ(frames.size(), 3u) << piece;
    EXPECT_EQ(frames[0].Type, TFrameType::Ping);
    EXPECT_TRUE(frames[0].Payload.empty());
    EXPECT_EQ(frames[1].Payload, Payload(joined));
    // 4 bytes of id and the 292 of the message.
    EXPECT_EQ(frames[2].Payload.size(), 296u);
  }
}

TEST(SessionFrames, BadStreamsStayBad) {
  struct Case {
    const char* what;
    TWireBytes bytes;
  };
  // Lengths are little-endian, so 01 10 is 0x1001 = 4097, one over the limit. The huge length
  // comes without a type byte: it must be refused at once, not waited for.
  const Case cases[] = {
      {"length 0", {0, 0, 0, 0, 7}},
      {"length 4097", {0x01, 0x10, 0, 0, 6}},
      {"huge length", {0xFF, 0xFF, 0xFF, 0xFF}},
      {"type 0", {1, 0, 0, 0, 0}},
      {"type 11", {1, 0, 0, 0, 11}},
      {"type 255 with payload", {3, 0, 0, 0, 255, 1, 2}},
  };
  for (const Case& c : cases) {
    TFrameReader reader;
    reader.Feed(c.bytes);
    TFrame frame;
    EXPECT_EQ(reader.Next(frame), TFrameReader::TStatus::Bad) << c.what;
    // A good frame after the bad one changes nothing. Once a header is wrong, nothing tells where
    // the next frame begins, so the reader must not try to pick up the stream again.
    reader.Feed(EncodeFrame(TFrameType::Ping, {}));
    EXPECT_EQ(reader.Next(frame), TFrameReader::TStatus::Bad) << c.what;
  }
  // The longest frame allowed still passes.
  TFrameReader reader;
  // 4095 bytes of payload and the type byte make the limit of 4096.
  reader.Feed(EncodeFrame(TFrameType::Data, TWireBytes(4095, 9)));
  TFrame frame;
  EXPECT_EQ(reader.Next(frame), TFrameReader::TStatus::Frame);
}

TEST(SessionFrames, MalformedPayloadsRefused) {
  const TWireBytes hello = Payload(EncodeHello({kAppGuid, "A", "p"}));
  EXPECT_FALSE(DecodeHello(TWireBytes(hello.begin(), hello.end() - 1)));
  TWireBytes helloExtra = hello;
  helloExtra.push_back(0);  // table 0 is never sent
  EXPECT_FALSE(DecodeHello(helloExtra));
  // The first extra byte is now a valid table, so it is the second one, a surplus byte, that gets
  // the payload refused.
  helloExtra.back() = 2;
  helloExtra.push_back(2);
  EXPECT_FALSE(DecodeHello(helloExtra));

  const TWireBytes tables = Payload(EncodeTables({{"S", 1, 2, true, false}}));
  EXPECT_FALSE(DecodeTables(TWireBytes(tables.begin(), tables.end() - 1)));
  TWireBytes tablesExtra = tables;
  tablesExtra.push_back(0);
  EXPECT_FALSE(DecodeTables(tablesExtra));
  // The bytes are the table count, the name's count, the name, seats taken, seats in all, and
  // flags. Two flags exist, so 4 is the first unknown bit.
  EXPECT_FALSE(DecodeTables(TWireBytes{1, 1, 'S', 3, 2, 0}));  // more taken than there are
  EXPECT_FALSE(DecodeTables(TWireBytes{1, 1, 'S', 1, 2, 4}));  // an unknown flag
  // An empty list still has its count byte, so no bytes at all is malformed. The ten bytes below
  // are too few for the GUID.
  EXPECT_FALSE(DecodeTables(TWireBytes{}));
  EXPECT_FALSE(DecodeHello(TWireBytes(10, 0)));

  EXPECT_FALSE(DecodeRefused(TWireBytes{}));
  EXPECT_FALSE(DecodeRefused(TWireBytes{0}));
  EXPECT_FALSE(DecodeRefused(TWireBytes{4}));
  EXPECT_FALSE(DecodeRefused(TWireBytes{9}));
  EXPECT_FALSE(DecodeRefused(TWireBytes{1, 1}));
  // One byte short and one byte over: an id payload is exactly 4 bytes.
  EXPECT_FALSE(DecodeLeft(TWireBytes{1, 0, 0}));
  EXPECT_FALSE(DecodeLeft(TWireBytes{1, 0, 0, 0, 0}));
  // The name's count promises 5 letters and one follows.
  EXPECT_FALSE(DecodeJoined(TWireBytes{1, 0, 0, 0, 5, 'a'}));

  struct WelcomeCase {
    const char* what;
    TWelcome welcome;
  };
  // EncodeWelcome writes these as given; it is the decoder that insists on a player list with
  // unique ids that includes the receiver's own.
  const WelcomeCase welcomes[] = {
      {"own id missing", {5, "S", {{1, "A"}, {2, "B"}}}},
      {"id twice", {2, "S", {{1, "A"}, {2, "B"}, {2, "C"}}}},
      {"nobody", {1, "S", {}}},
  };
  for (const WelcomeCase& c : welcomes) {
    EXPECT_FALSE(DecodeWelcome(Payload(EncodeWelcome(c.welcome)))) << c.what;
  }
  // Id 2, an empty session name, then the two-byte count with no players behind it.
  TWireBytes tooMany = {2, 0, 0, 0, 0, 33, 0};  // a count of 33 players
  EXPECT_FALSE(DecodeWelcome(tooMany));
  const TWireBytes welcome = Payload(EncodeWelcome({1, "S", {{1, "A"}}}));
  EXPECT_FALSE(DecodeWelcome(TWireBytes(welcome.begin(), welcome.end() - 1)));

  EXPECT_FALSE(DecodeHostData(TWireBytes{1, 0, 0}));
  EXPECT_FALSE(DecodeHostData(TWireBytes{1, 0, 0, 0, 4, 0, 0}));  // message of 3 bytes
  // After the 4 bytes of id, a message of 293 bytes is one too long and 292 is the longest taken.
  EXPECT_FALSE(DecodeHostData(TWireBytes(4 + 293, 4)));
  EXPECT_TRUE(DecodeHostData(TWireBytes(4 + 292, 4)));
}

TEST(SessionFrames, PasswordComparison) {
  struct Case {
    std::string offered, expected;
    bool same;
  };
  // The comparison goes by length and not up to a zero byte: "a\0" is two bytes and differs from
  // "a". 255 is the most a count byte can hold, and the 254-byte prefix of such a password must
  // not match it.
  const Case cases[] = {
      {"", "", true},
      {"tajne", "tajne", true},
      {"tajne", "tajnE", false},
      {"", "x", false},
      {std::string("a\0", 2), "a", false},
      {std::string(255, 'z'), std::string(255, 'z'), true},
      {std::string(255, 'z'), std::string(254, 'z'), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SamePassword(c.offered, c.expected), c.same) << c.offered.size();
  }
}

}  // namespace
}  // namespace kem
