// What the program reads off the open session: this peer's role and the seat lists.
#pragma once

#include "net/net_session.h"
#include "net/session_seats.h"
#include "rules/game_host.h"

namespace kem {

// Host when this peer opened the session, Client in another's, None without one.
NetRole SessionRole(const TNetSession& session);

// "Brak", "Komputer" and the session's players as they are now.
TSessionSeatLists SessionSeatLists(const TNetSession& session);

}  // namespace kem
