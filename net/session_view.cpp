/*
 * Computes both answers from the session at each call and keeps nothing, so they follow its
 * current state.
 */
#include "net/session_view.h"

namespace kem {

NetRole SessionRole(const TNetSession& session) {
  if (session.IsHost()) return NetRole::Host;
  return session.IsOpen() ? NetRole::Client : NetRole::None;
}

TSessionSeatLists SessionSeatLists(const TNetSession& session) {
  return TSessionSeatLists(session.Players(), session.LocalPlayerName());
}

}  // namespace kem
