// What a peer says about itself or types (names, chat) made fit to show: one line of
// plain text, and no name carried twice in one session.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "net/session_frames.h"

namespace kem {

// Every control character (bytes 0..31 and 127, line breaks among them) becomes a
// space, so a name or a chat line can never start a log line of its own.
std::string PrintableText(std::string_view text);

// `name` as it joins `players`: printable, and with " (2)", " (3)"... when a player
// already carries it, the name cut so that the whole fits in 64 bytes.
std::string UniquePlayerName(std::string_view name, const std::vector<TSessionPlayer>& players);

}  // namespace kem
