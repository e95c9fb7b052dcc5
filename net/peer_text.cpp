/*
 * Swaps control bytes one for one for spaces, so lengths stay the same, and numbers a name until
 * no listed player has it.
 */
#include "net/peer_text.h"

#include <algorithm>

namespace kem {
namespace {

bool IsControl(char c) {
  // Where char is signed, bytes above 127 would be negative and pass for control characters
  // without this cast.
  const auto byte = static_cast<unsigned char>(c);
  return byte < 32 || byte == 127;
}

bool Taken(const std::string& name, const std::vector<TSessionPlayer>& players) {
  return std::any_of(players.begin(), players.end(),
                     [&](const TSessionPlayer& player) { return player.Name == name; });
}

}  // namespace

std::string PrintableText(std::string_view text) {
  std::string result(text);
  std::replace_if(result.begin(), result.end(), IsControl, ' ');
  return result;
}

std::string UniquePlayerName(std::string_view name, const std::vector<TSessionPlayer>& players) {
  const std::string base = PrintableText(name.substr(0, kMaxNameLength));
  std::string candidate = base;
  // 33 players at most ever meet one name, so a free number is always found.
  for (std::size_t n = 2; Taken(candidate, players); ++n) {
    const std::string suffix = " (" + std::to_string(n) + ")";
    // Cuts the base, not the last candidate, so suffixes never pile up: " (2)" leaves 60 of 64
    // bytes.
    candidate = base.substr(0, kMaxNameLength - suffix.size()) + suffix;
  }
  return candidate;
}

}  // namespace kem
