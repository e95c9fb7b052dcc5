// What one search for hosts on the local network has heard. The search's query goes
// to everyone there, so anyone may answer it, under any sender address: such an
// answer only makes its address a candidate. The candidate is asked again, alone,
// with a fresh nonce of its own, and listed when it answers that; only a host that
// receives what is sent to the address sees that nonce, so forged answers list
// nothing and cannot crowd out the real hosts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "net/discovery_datagram.h"

namespace kem {

struct TFoundHost {
  std::uint32_t Address = 0;  // IPv4
  TDiscoveryAnswer Answer;
};

class TFoundHosts {
 public:
  static constexpr std::size_t kMaxHosts = 32;
  // Addresses asked again in one search, at most: a flood of forged answers makes the
  // searcher send no more than this.
  static constexpr std::size_t kMaxCandidates = 1024;

  // A new search whose query carries `nonce`: nothing heard yet.
  void Start(std::uint32_t nonce);

  // What `answer` from `address` calls for: the nonce to ask that address with (a new
  // candidate), or that it was listed (a candidate that answered its own nonce), or
  // nothing. `fresh` gives an unpredictable nonce.
  struct TStep {
    std::optional<std::uint32_t> Ask;
    bool Listed = false;
  };
  TStep Hear(std::uint32_t address, const TDiscoveryAnswer& answer, const std::function<std::uint32_t()>& fresh);

  const std::vector<TFoundHost>& Hosts() const { return hosts_; }

 private:
  bool Known(std::uint32_t address, std::uint32_t token) const;

  std::uint32_t nonce_ = 0;
  std::unordered_map<std::uint32_t, std::uint32_t> candidates_;  // address -> its own nonce
  std::vector<TFoundHost> hosts_;
};

}  // namespace kem
