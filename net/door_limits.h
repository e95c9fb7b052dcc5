// How many connections may wait at a door (a host's, or a server's) before they have
// said who they are.
#pragma once

#include <QHostAddress>
#include <vector>

namespace kem {

class TPeerLink;

// Whether a new connection from `from` may wait beside `links` (those whose PlayerId is
// 0 are waiting). A flood of silent connections cannot pile up before their HELLO time
// runs out, and one address holds only a few, so that a stranger cannot keep everybody
// else out.
bool RoomToWait(const std::vector<TPeerLink*>& links, const QHostAddress& from);

}  // namespace kem
