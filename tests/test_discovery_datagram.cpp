// The discovery query and answer: what they carry, the sizes that keep an answer
// from amplifying a forged query, refusal of anything not whole and ours, and random
// and mutated bytes that must neither crash the decoders nor decode to nonsense.
#include <gtest/gtest.h>

#include <random>

#include "net/discovery_datagram.h"

namespace kem {
namespace {

const TDiscoveryAnswer kAnswer{0x01020304, 0xA0B0C0D0, 3, true, "Wiecz\xF3r"};

TEST(DiscoveryDatagram, QueryAndAnswerComeBackAsSent) {
  const TWireBytes query = EncodeDiscoveryQuery({0xDEADBEEF});
  EXPECT_EQ(query.size(), kQuerySize);
  EXPECT_EQ(DecodeDiscoveryQuery(query), TDiscoveryQuery{0xDEADBEEF});
  EXPECT_EQ(query[16], 1);  // after the GUID: the kind
  EXPECT_EQ(query[18], 0xEF);  // and the version, then the nonce little-endian

  for (const TDiscoveryAnswer& answer :
       {kAnswer, TDiscoveryAnswer{0, 0, 1, false, ""}, TDiscoveryAnswer{7, 8, 32, false, std::string(64, 'x')}}) {
    EXPECT_EQ(DecodeDiscoveryAnswer(EncodeDiscoveryAnswer(answer)), answer);
  }
  EXPECT_EQ(DecodeDiscoveryQuery(EncodeDiscoveryAnswer(kAnswer)), std::nullopt);
  EXPECT_EQ(DecodeDiscoveryAnswer(query), std::nullopt);
}

TEST(DiscoveryDatagram, NoAnswerOutgrowsTheQuery) {
  TDiscoveryAnswer longest = kAnswer;
  longest.SessionName = std::string(300, 'n');  // cut to 64 on the way
  const TWireBytes bytes = EncodeDiscoveryAnswer(longest);
  EXPECT_EQ(bytes.size(), kMaxAnswerSize);
  EXPECT_LE(bytes.size(), EncodeDiscoveryQuery({}).size());
  EXPECT_EQ(DecodeDiscoveryAnswer(bytes)->SessionName, std::string(64, 'n'));
}

TEST(DiscoveryDatagram, RefusesWhatIsNotWholeAndOurs) {
  const TWireBytes query = EncodeDiscoveryQuery({5});
  const TWireBytes answer = EncodeDiscoveryAnswer(kAnswer);
  struct Case {
    const char* what;
    TWireBytes bytes;
    bool isQuery;
  };
  auto with = [](TWireBytes bytes, std::size_t at, std::uint8_t value) {
    bytes[at] = value;
    return bytes;
  };
  auto cut = [](TWireBytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
  };
  auto grown = [](TWireBytes bytes) {
    bytes.push_back(0);
    return bytes;
  };
  const std::size_t countAt = kDiscoveryHeaderSize + 8, flagsAt = countAt + 2;
  const Case cases[] = {
      {"query of another program", with(query, 3, 0), true},
      {"query of another version", with(query, 17, 2), true},
      {"short query", cut(query, kQuerySize - 1), true},
      {"long query", grown(query), true},
      {"empty", {}, true},
      {"answer of another program", with(answer, 0, 0), false},
      {"answer of another version", with(answer, 17, 9), false},
      {"answer with unknown flags", with(answer, flagsAt, 3), false},
      {"answer with a byte after the name", grown(answer), false},
      {"answer whose name runs past its end", with(answer, flagsAt + 1, 200), false},
      {"answer cut in its header", cut(answer, 10), false},
      {"answer padded to a query's size", cut(answer, kQuerySize), false},
      // A session holds its host and at most kMaxPlayers.
      {"answer of no player", with(answer, countAt, 0), false},
      {"answer of 33 players", with(answer, countAt, 33), false},
      {"answer of 65283 players", with(answer, countAt + 1, 0xFF), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.isQuery) {
      EXPECT_EQ(DecodeDiscoveryQuery(c.bytes), std::nullopt);
    } else {
      EXPECT_EQ(DecodeDiscoveryAnswer(c.bytes), std::nullopt);
    }
  }
}

// A valid datagram with a few bytes changed, cut or lengthened.
TWireBytes Mutated(std::mt19937& random, TWireBytes bytes) {
  const int changes = static_cast<int>(random() % 4);
  for (int i = 0; i < changes && !bytes.empty(); ++i) {
    bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
  }
  if (random() % 3 == 0) bytes.resize(random() % (bytes.size() + 2));
  return bytes;
}

TEST(DiscoveryDatagram, FuzzedBytesDecodeSafelyAndConsistently) {
  std::mt19937 random(19);
  const TWireBytes valid[] = {EncodeDiscoveryQuery({77}), EncodeDiscoveryAnswer(kAnswer)};
  int decoded = 0;
  for (int round = 0; round < 20000; ++round) {
    TWireBytes bytes;
    if (round % 2 == 0) {
      bytes.resize(random() % (kQuerySize + 8));
      for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    } else {
      bytes = Mutated(random, valid[random() % 2]);
    }
    if (const auto query = DecodeDiscoveryQuery(bytes)) {
      ++decoded;
      EXPECT_EQ(bytes.size(), kQuerySize);
      EXPECT_EQ(DecodeDiscoveryQuery(EncodeDiscoveryQuery(*query)), query);
    }
    if (const auto answer = DecodeDiscoveryAnswer(bytes)) {
      ++decoded;
      EXPECT_LE(answer->SessionName.size(), kMaxNameLength);
      EXPECT_EQ(EncodeDiscoveryAnswer(*answer), bytes);
    }
  }
  EXPECT_GT(decoded, 100);  // the mutations reach the decoders' inner checks too
}

}  // namespace
}  // namespace kem
