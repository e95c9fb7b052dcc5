#include "net/found_hosts.h"

#include <algorithm>

namespace kem {

void TFoundHosts::Start(std::uint32_t nonce) {
  nonce_ = nonce;
  candidates_.clear();
  hosts_.clear();
}

TFoundHosts::TStep TFoundHosts::Hear(std::uint32_t address, const TDiscoveryAnswer& answer,
                                     const std::function<std::uint32_t()>& fresh) {
  if (answer.Nonce == nonce_) {
    if (candidates_.size() >= kMaxCandidates || candidates_.contains(address)) return {};
    std::uint32_t own = fresh();
    if (own == nonce_) ++own;  // the candidate's answer must not pass for one to the search
    candidates_.emplace(address, own);
    return {own, false};
  }
  const auto candidate = candidates_.find(address);
  if (candidate == candidates_.end() || candidate->second != answer.Nonce || hosts_.size() >= kMaxHosts ||
      Known(address, answer.SessionToken)) {
    return {};
  }
  hosts_.push_back({address, answer});
  return {std::nullopt, true};
}

// One entry for each address, and for each session heard on several addresses.
bool TFoundHosts::Known(std::uint32_t address, std::uint32_t token) const {
  return std::any_of(hosts_.begin(), hosts_.end(), [&](const TFoundHost& host) {
    return host.Address == address || host.Answer.SessionToken == token;
  });
}

}  // namespace kem
