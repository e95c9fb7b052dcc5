// Answers limited for each sender address, on a clock of our own: one flooding sender
// meets only its own gate, and forged addresses by the thousand cost a bounded number
// of gates and still shut no new sender out.
#include <gtest/gtest.h>

#include "net/sender_gates.h"

namespace kem {
namespace {

using TVerdict = TRateGate::TVerdict;
using namespace std::chrono_literals;

constexpr int kBurst = 16;
constexpr auto kInterval = 100ms;
constexpr std::size_t kMaxSenders = 256;
constexpr std::uint32_t kFlooder = 0x0A000001, kHonest = 0x0A000002;

TEST(SenderGates, AFloodingSenderLeavesEveryOtherAnswered) {
  TSenderGates gates(kBurst, kInterval, kMaxSenders);
  TRateGate::TClock::time_point now{std::chrono::hours(1)};
  int flooderPassed = 0, honestPassed = 0, honestAsked = 0;
  // 1,000 queries a second from one sender, one every 100 ms from another.
  for (int ms = 0; ms < 15'100; ++ms, now += 1ms) {
    flooderPassed += gates.Next(kFlooder, now) == TVerdict::Pass ? 1 : 0;
    if (ms % 100 == 0) {
      ++honestAsked;
      honestPassed += gates.Next(kHonest, now) == TVerdict::Pass ? 1 : 0;
    }
  }
  EXPECT_EQ(honestAsked, 151);
  EXPECT_EQ(honestPassed, honestAsked);
  EXPECT_LE(flooderPassed, kBurst + 15'100 / 100);
  EXPECT_GE(flooderPassed, kBurst);
}

TEST(SenderGates, ForgedSendersKeepFewGatesAndShutNoNewSenderOut) {
  TSenderGates gates(kBurst, kInterval, kMaxSenders);
  TRateGate::TClock::time_point now{std::chrono::hours(1)};
  for (int i = 0; i < kBurst; ++i) ASSERT_EQ(gates.Next(kFlooder, now), TVerdict::Pass);
  for (std::uint32_t forged = 1; forged <= 100'000; ++forged) {
    if (forged % 1000 == 0) now += 1ms;
    ASSERT_EQ(gates.Next(0xC0000000 + forged, now), TVerdict::Pass) << forged;
    ASSERT_LE(gates.Senders(), kMaxSenders);
  }
  EXPECT_EQ(gates.Next(kHonest, now), TVerdict::Pass);
  // Quiet long enough for a full gate: forgotten, and given a whole burst again.
  now += kBurst * kInterval;
  for (int i = 0; i < kBurst; ++i) EXPECT_EQ(gates.Next(kFlooder, now), TVerdict::Pass) << i;
  EXPECT_NE(gates.Next(kFlooder, now), TVerdict::Pass);
}

}  // namespace
}  // namespace kem
