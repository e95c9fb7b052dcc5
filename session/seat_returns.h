// Players who come back into a running network game. The host lets one in only under
// the name of a seat whose player is gone, hands the seat back at the next turn
// boundary, and from then on sends that player a snapshot of what they may see after
// every move (they no longer hold the bag to follow the game by themselves). A client
// brought back follows the host's snapshots instead of applying the judged moves.
#pragma once

#include <cstdint>
#include <vector>

#include "net/net_snapshot.h"

namespace kem {

struct TGameReturn {
  std::vector<std::int32_t> Waiting;    // host: let in, seat not handed back yet
  std::vector<std::int32_t> Following;  // host: sent a snapshot at every turn boundary
  TSnapshotAssembler Parts;             // client: the snapshot arriving
  bool Starting = false;                // client: the next snapshot opens a new game
};

}  // namespace kem
