/*
 * Keeps one key per name for the host and one per joined place for the client, overwriting the
 * host's keys before they are erased.
 */
#include "net/seat_keys.h"

#include <QRandomGenerator>
#include <array>
#include <cstring>

namespace kem {

// A name with a key refuses a join that offers none.
bool TSeatKeys::Admits(const std::string& name, const std::optional<TSeatKey>& offered) const {
  const auto found = keys_.find(name);
  if (found == keys_.end()) return true;
  return offered && SameKey(*offered, found->second);
}

const TSeatKey& TSeatKeys::Issue(const std::string& name) {
  std::array<quint32, kSeatKeySize / sizeof(quint32)> words;
  QRandomGenerator::system()->fillRange(words.data(), words.size());
  // Replaces any earlier key of this name; the returned reference holds until Forget or Clear
  // removes the entry.
  TSeatKey& key = keys_[name];
  std::memcpy(key.data(), words.data(), key.size());
  // Wipes the local copy, leaving the key in the map.
  words.fill(0);
  return key;
}

void TSeatKeys::Forget(const std::string& name) {
  const auto found = keys_.find(name);
  if (found == keys_.end()) return;
  found->second.fill(0);
  keys_.erase(found);
}

// What is forgotten is overwritten first, so no key lingers in freed memory.
void TSeatKeys::Clear() {
  for (auto& [name, key] : keys_) key.fill(0);
  keys_.clear();
}

std::optional<TSeatKey> TKeyRing::For(const TPlace& place) const {
  const auto found = keys_.find(place);
  if (found == keys_.end()) return std::nullopt;
  return found->second;
}

}  // namespace kem
