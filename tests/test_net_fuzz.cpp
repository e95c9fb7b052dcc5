// Random and mutated bytes into the frame reader and every frame and message
// decoder: none may crash or read out of bounds (run under the sanitizers), and what
// decodes must encode back to a message that decodes the same.
#include <gtest/gtest.h>

#include <random>

#include "net/net_messages.h"
#include "net/net_snapshot.h"
#include "net/session_frames.h"
#include "tests/headless_fixture.h"

namespace kem {
namespace {

// Rounds for the cheap tests; the snapshot test runs a quarter of them, as a round there feeds a
// whole run of parts.
constexpr int kRounds = 20000;

// The size is drawn from 0 to maxSize with both ends included, so empty input comes up as well.
// Only the low eight bits of each random number are kept.
TWireBytes RandomBytes(std::mt19937& random, std::size_t maxSize) {
  TWireBytes bytes(std::uniform_int_distribution<std::size_t>(0, maxSize)(random));
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

// A valid message or frame payload with a few bytes changed, cut or lengthened.
TWireBytes Mutated(std::mt19937& random, TWireBytes bytes) {
  // Between 0 and 3 bytes are overwritten. With no overwrite in one case of four and no change of
  // length in half, at least about one result in eight stays intact, which keeps the accepting
  // paths of the decoders in use.
  const int changes = static_cast<int>(random() % 4);
  // The test for empty bytes guards the remainder below, which would otherwise divide by zero.
  for (int i = 0; i < changes && !bytes.empty(); ++i) {
    bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
  }
  switch (random() % 4) {
    // The new size lies between 0 and the old one. Adding 1 keeps the divisor above zero for empty
    // bytes and lets the full length through.
    case 0: bytes.resize(random() % (bytes.size() + 1)); break;
    case 1: bytes.push_back(static_cast<std::uint8_t>(random())); break;
    default: break;
  }
  return bytes;
}

// Seeds for the mutations, covering each message kind the decoders know. Purely random bytes
// seldom have the exact size and kind a decoder asks for, so deeper checks are reached mainly from
// these.
std::vector<TWireBytes> ValidMessages() {
  TMoveRecord record;
  // The move decoder accepts seats 1 to 4 only, so the seed names a real seat.
  record.Seat = 2;
  return {EncodeNetMove({TMoveKind::mvApplied, record, 10, "abc"}),
          EncodeNetMove({TMoveKind::mvProposal, record, 10, ""}),
          EncodeNetText({TTextKind::ntChat, "czesc"}),
          EncodeNetSettings({}),
          EncodeNetControl({TControlCode::ctStart, 5}),
          EncodeNetControl({TControlCode::ctEnd, 0}),
          EncodeNetSnapshotPart({1, 3, {7, 8, 9}})};
}

std::vector<TWireBytes> ValidFrames() {
  // The bytes of a ctEnd control message: kind 4, then code 2 with its low byte first at offset 4.
  // Wrapped in a host data frame, it leads the payload decoders on into the message decoders.
  const std::uint8_t message[] = {4, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0};
  return {EncodeHello({kAppGuid, "Ala", "haslo"}),
          EncodeWelcome({2, "S", {{1, "A"}, {2, "B"}}}),
          EncodeRefused(TRefusal::Full),
          EncodeJoined({3, "C"}),
          EncodeLeft(3),
          EncodeHostData(1, message),
          EncodeFrame(TFrameType::Ping, {})};
}

// The same bytes go to every message decoder, whatever kind they claim. Most checks compare
// decoded values and not bytes, because a decoder may skip bytes that the encoder then writes as
// zero, such as the line length of a proposal.
void DecodeMessage(const TWireBytes& bytes) {
  if (const auto move = DecodeNetMove(bytes)) {
    EXPECT_EQ(DecodeNetMove(EncodeNetMove(*move)), move);
    EXPECT_GE(move->Record.Seat, 1);
    EXPECT_LE(move->Record.Seat, 4);
  }
  if (const auto text = DecodeNetText(bytes)) {
    EXPECT_EQ(DecodeNetText(EncodeNetText(*text)), text);
  }
  if (const auto settings = DecodeNetSettings(bytes)) {
    // Settings are held to more than the others: encoding must give back the very bytes received.
    EXPECT_EQ(EncodeNetSettings(*settings), bytes);
  }
  if (const auto control = DecodeNetControl(bytes)) {
    EXPECT_EQ(DecodeNetControl(EncodeNetControl(*control)), control);
  }
  if (const auto part = DecodeNetSnapshotPart(bytes)) {
    EXPECT_EQ(DecodeNetSnapshotPart(EncodeNetSnapshotPart(*part)), part);
    // Parts are numbered from 0, so a run of 3 has parts 0, 1 and 2.
    EXPECT_LT(part->Part, part->Count);
  }
}

// A payload is tried as every type regardless of the frame it came in. Where the result is
// dropped, coming back without a crash is all that is asked.
void DecodePayloads(const TWireBytes& payload) {
  if (const auto hello = DecodeHello(payload)) {
    EXPECT_LE(hello->Name.size(), kMaxNameLength);
  }
  if (const auto welcome = DecodeWelcome(payload)) {
    EXPECT_LE(welcome->Players.size(), static_cast<std::size_t>(kMaxPlayers));
  }
  DecodeRefused(payload);
  if (const auto joined = DecodeJoined(payload)) {
    EXPECT_LE(joined->Name.size(), kMaxNameLength);
  }
  DecodeLeft(payload);
  if (const auto data = DecodeHostData(payload)) {
    DecodeMessage({data->Message.begin(), data->Message.end()});
  }
}

// Every frame the reader gives out lies within the limits; its payload goes through
// every payload decoder.
void ReadStream(const TWireBytes& stream, std::mt19937& random) {
  TFrameReader reader;
  std::size_t at = 0;
  while (at < stream.size()) {
    // Pieces of 1 to 64 bytes, capped by what is left, make frames arrive split at arbitrary
    // places, as they may from a stream socket.
    const std::size_t piece = std::min<std::size_t>(1 + random() % 64, stream.size() - at);
    reader.Feed(std::span(stream).subspan(at, piece));
    at += piece;
    TFrame frame;
    // Complete frames are drained before more is fed. Feeding goes on after any other status too,
    // so the reader must bear bytes that follow a broken frame.
    while (reader.Next(frame) == TFrameReader::TStatus::Frame) {
      EXPECT_LT(frame.Payload.size(), kMaxFrameLength);
      DecodePayloads(frame.Payload);
    }
  }
}

TEST(NetFuzz, MessageDecodersTakeAnyBytes) {
  // A fixed seed lets a failing round be repeated with the same build.
  std::mt19937 random(1234);
  const auto valid = ValidMessages();
  for (int round = 0; round < kRounds; ++round) {
    // 300 lies just above the 292 bytes of a move message, so sizes on both sides of it occur.
    DecodeMessage(RandomBytes(random, 300));
    TWireBytes mutated = Mutated(random, valid[round % valid.size()]);
    DecodeMessage(mutated);
  }
}

TEST(NetFuzz, FrameReaderAndPayloadDecodersTakeAnyBytes) {
  std::mt19937 random(5678);
  const auto valid = ValidFrames();
  for (int round = 0; round < kRounds; ++round) {
    DecodePayloads(RandomBytes(random, 400));
    TWireBytes stream;
    // Joining three frames lets damage in one spill over: a spoilt length makes the reader take
    // bytes of the next frame as its own.
    for (int i = 0; i < 3; ++i) {
      const TWireBytes part = Mutated(random, valid[random() % valid.size()]);
      stream.insert(stream.end(), part.begin(), part.end());
    }
    ReadStream(stream, random);
    // The five bytes in front of a frame's payload are dropped, so that the mutation hits the
    // payload itself. A ping has no payload and gives an empty range here.
    DecodePayloads(Mutated(random, {valid[round % valid.size()].begin() + 5,
                                    valid[round % valid.size()].end()}));
  }
}

// A game just dealt to Ala, the computer and Ola, as Ola may see it.
TGameSnapshot DealtSnapshot() {
  THeadlessGame table;
  test::Seat(table, {2, 1, 3, 0});
  TGameContext ctx = table.Context();
  EXPECT_TRUE(StartGame(ctx, 3));
  AddRecordLine(table.Record, "1. Ala: pas");
  // The flags run by seat from index 0, so the third one shows the rack of seat 3.
  return TakeSnapshot(table.Game, table.Record, table.Settings, table.LocalSeats, {false, false, true, false});
}

TEST(NetFuzz, SnapshotBodiesAndPartsTakeAnyBytes) {
  std::mt19937 random(9012);
  const TGameSnapshot snapshot = DealtSnapshot();
  const TWireBytes body = EncodeSnapshotBody(snapshot);
  const std::vector<TWireBytes> parts = EncodeNetSnapshot(snapshot);
  // The undamaged body must decode first; otherwise the rounds below could pass by refusing
  // everything.
  ASSERT_EQ(DecodeSnapshotBody(body), snapshot);
  for (int round = 0; round < kRounds / 4; ++round) {
    if (const auto back = DecodeSnapshotBody(Mutated(random, body))) {
      EXPECT_EQ(DecodeSnapshotBody(EncodeSnapshotBody(*back)), back);
      // Even a damaged body may not bring in tiles of the bag: the decoded bag array stays zero.
      EXPECT_EQ(back->Game.BagTiles, decltype(back->Game.BagTiles){});
    }
    // A run of parts with one of them spoilt: never a crash, and a snapshot only
    // when it is whole and possible.
    TSnapshotAssembler assembler;
    // Just one part is spoilt, so the assembler gets well into the run before or after meeting it.
    const std::size_t spoilt = random() % parts.size();
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const auto whole = assembler.Feed(i == spoilt ? Mutated(random, parts[i]) : parts[i]);
      if (whole) {
        EXPECT_EQ(DecodeSnapshotBody(EncodeSnapshotBody(*whole)), whole);
      }
    }
  }
}

}  // namespace
}  // namespace kem
