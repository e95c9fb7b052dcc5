// A search for hosts lists only those that answered the nonce sent to their own
// address: forged answers to the search's query, which everyone on the network sees,
// neither get listed nor push the real hosts out; each address is listed once.
#include <gtest/gtest.h>

#include <map>

#include "net/found_hosts.h"

namespace kem {
namespace {

constexpr std::uint32_t kSearch = 0x5EA4C400;

// The network: real hosts answer what reaches their address; a forger answers the
// search under any address it likes, but never sees what is sent to another address.
class FoundHostsTest : public testing::Test {
 protected:
  FoundHostsTest() { hosts.Start(kSearch); }

  std::uint32_t Fresh() { return 0xF0000000 + ++issued; }

  // The answer of a real host at `address` to its search, and to the question that
  // search asks back; true when it was listed.
  bool RealHost(std::uint32_t address, std::uint32_t token) {
    const auto step = hosts.Hear(address, {kSearch, token, 2, false, "Gra"}, [this] { return Fresh(); });
    if (!step.Ask) return false;
    asked[address] = *step.Ask;
    return hosts.Hear(address, {*step.Ask, token, 2, false, "Gra"}, [this] { return Fresh(); }).Listed;
  }

  TFoundHosts::TStep Forged(std::uint32_t address, std::uint32_t nonce, std::uint32_t token) {
    return hosts.Hear(address, {nonce, token, 1, false, "Fa\xB3szywa"}, [this] { return Fresh(); });
  }

  TFoundHosts hosts;
  std::uint32_t issued = 0;
  std::map<std::uint32_t, std::uint32_t> asked;
};

TEST_F(FoundHostsTest, FortyForgedAnswersListNothingAndLeaveTheRealHostsListed) {
  for (std::uint32_t i = 0; i < 40; ++i) {
    const auto step = Forged(0xC0A80100 + i, kSearch, 1000 + i);
    EXPECT_TRUE(step.Ask.has_value());  // asked back, at its own address
    EXPECT_NE(*step.Ask, kSearch);
    EXPECT_FALSE(step.Listed);
  }
  // The forger guesses at the nonces it cannot see, or replays the search's.
  for (std::uint32_t i = 0; i < 40; ++i) EXPECT_FALSE(Forged(0xC0A80100 + i, kSearch + 1 + i, 1000 + i).Listed);
  EXPECT_FALSE(Forged(0xC0A80100, kSearch, 1000).Ask.has_value());  // one question an address
  EXPECT_TRUE(RealHost(0xC0A80164, 7));
  EXPECT_TRUE(RealHost(0xC0A80165, 8));
  // A real host's nonce is no use at another address.
  EXPECT_FALSE(Forged(0xC0A80101, asked[0xC0A80164], 1001).Listed);
  ASSERT_EQ(hosts.Hosts().size(), 2u);
  EXPECT_EQ(hosts.Hosts()[0].Address, 0xC0A80164u);
  EXPECT_EQ(hosts.Hosts()[0].Answer.SessionToken, 7u);
  EXPECT_EQ(hosts.Hosts()[1].Address, 0xC0A80165u);
}

TEST_F(FoundHostsTest, EachAddressAndEachSessionOnce) {
  EXPECT_TRUE(RealHost(0x7F000001, 7));
  // The same address answering as forty sessions, and the same session at another
  // address (a host heard on two of its networks).
  for (std::uint32_t token = 100; token < 140; ++token) {
    EXPECT_FALSE(hosts.Hear(0x7F000001, {asked[0x7F000001], token, 2, false, "Gra"}, [] { return 1u; }).Listed);
  }
  EXPECT_FALSE(RealHost(0xC0A80102, 7));
  EXPECT_EQ(hosts.Hosts().size(), 1u);

  hosts.Start(kSearch + 1);  // a new search starts afresh, and asks again
  EXPECT_TRUE(hosts.Hosts().empty());
  EXPECT_TRUE(hosts.Hear(0x7F000001, {kSearch + 1, 7, 2, false, "Gra"}, [] { return 9u; }).Ask.has_value());
}

TEST_F(FoundHostsTest, AFloodOfForgedAddressesIsAskedBackABoundedNumberOfTimes) {
  std::size_t questions = 0;
  for (std::uint32_t address = 1; address <= 100'000; ++address) {
    questions += Forged(0x0A000000 + address, kSearch, address).Ask ? 1 : 0;
  }
  EXPECT_EQ(questions, TFoundHosts::kMaxCandidates);
  EXPECT_TRUE(hosts.Hosts().empty());
}

}  // namespace
}  // namespace kem
