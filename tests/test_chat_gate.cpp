// The host's chat limit, on a clock of our own: a burst, then one line per interval,
// and a flood told once until a quiet spell has filled the gate again.
#include <gtest/gtest.h>

#include "net/chat_gate.h"

namespace kem {
namespace {

using TVerdict = TChatGate::TVerdict;
constexpr auto kInterval = TChatGate::kInterval;

TEST(ChatGate, BurstThenOneLinePerIntervalAndOneTellingPerFlood) {
  TChatGate gate;
  TChatGate::TClock::time_point now{std::chrono::hours(1)};
  for (int i = 0; i < TChatGate::kBurst; ++i) EXPECT_EQ(gate.Next(now), TVerdict::Pass) << i;
  EXPECT_EQ(gate.Next(now), TVerdict::DropAndTell);
  EXPECT_EQ(gate.Next(now), TVerdict::Drop);
  now += kInterval - std::chrono::milliseconds(1);
  EXPECT_EQ(gate.Next(now), TVerdict::Drop);
  now += std::chrono::milliseconds(1);
  EXPECT_EQ(gate.Next(now), TVerdict::Pass);  // one line earned
  EXPECT_EQ(gate.Next(now), TVerdict::Drop);  // the same flood: not told again
  now += 3 * kInterval;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(gate.Next(now), TVerdict::Pass) << i;
  EXPECT_EQ(gate.Next(now), TVerdict::Drop);

  now += TChatGate::kBurst * kInterval;  // quiet long enough to fill the gate
  for (int i = 0; i < TChatGate::kBurst; ++i) EXPECT_EQ(gate.Next(now), TVerdict::Pass) << i;
  EXPECT_EQ(gate.Next(now), TVerdict::DropAndTell);  // a new flood is told again
}

TEST(ChatGate, ALongSilenceEarnsNoMoreThanTheBurst) {
  TChatGate gate;
  TChatGate::TClock::time_point now{std::chrono::hours(1)};
  EXPECT_EQ(gate.Next(now), TVerdict::Pass);
  now += std::chrono::hours(5);
  int passed = 0;
  while (gate.Next(now) == TVerdict::Pass) ++passed;
  EXPECT_EQ(passed, TChatGate::kBurst);
}

}  // namespace
}  // namespace kem
