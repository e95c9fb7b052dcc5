// The keys that tie a name to the link it joined with: the host gives one at a name's
// first join to its session and asks for it when the name comes back; a client keeps
// what each host gave it. A key is never logged or shown.
#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "net/session_frames.h"

namespace kem {

// Host: the key of every name that joined this session.
class TSeatKeys {
 public:
  TSeatKeys() = default;
  TSeatKeys(const TSeatKeys&) = delete;
  TSeatKeys& operator=(const TSeatKeys&) = delete;
  ~TSeatKeys() { Clear(); }

  // Whether a join offering `offered` may carry `name`: one that has no key yet, or
  // one whose key it brings.
  bool Admits(const std::string& name, const std::optional<TSeatKey>& offered) const;
  bool Has(const std::string& name) const { return keys_.contains(name); }
  // A new key for `name` from the system's random source, kept as its own.
  const TSeatKey& Issue(const std::string& name);
  // The name joins next as if for the first time.
  void Forget(const std::string& name);
  void Clear();

 private:
  std::map<std::string, TSeatKey> keys_;
};

// Client: the key each host gave, by where it was joined (address, port, table).
class TKeyRing {
 public:
  using TPlace = std::tuple<QString, std::uint16_t, std::uint8_t>;

  std::optional<TSeatKey> For(const TPlace& place) const;
  void Keep(const TPlace& place, const TSeatKey& key) { keys_[place] = key; }

 private:
  std::map<TPlace, TSeatKey> keys_;
};

}  // namespace kem
