/*
 * Counts the links still without a player id, in total and from the newcomer's address.
 */
#include "net/door_limits.h"

#include "net/peer_link.h"

namespace kem {
namespace {

constexpr std::size_t kMaxWaitingLinks = 32;
constexpr std::size_t kMaxWaitingLinksPerAddress = 4;

}  // namespace

bool RoomToWait(const std::vector<TPeerLink*>& links, const QHostAddress& from) {
  std::size_t waiting = 0, fromThere = 0;
  for (const TPeerLink* link : links) {
    if (link->PlayerId != 0) continue;
    ++waiting;
    if (link->PeerAddress == from) ++fromThere;
  }
  // The newcomer is not in the counts: with 3 waiting from its address it becomes the fourth.
  return waiting < kMaxWaitingLinks && fromThere < kMaxWaitingLinksPerAddress;
}

}  // namespace kem
