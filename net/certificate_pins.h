// The certificates of TLS hosts as first seen: one SHA-256 digest for each host and
// port, so that a host showing another certificate later is noticed before anything
// is sent to it.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <map>
#include <utility>

namespace kem {

class TCertificatePins {
 public:
  // Pins are read from and written to `file` (its folder made when missing); without
  // one they last as long as this object.
  void SetFile(std::filesystem::path file) { file_ = std::move(file); }

  // The digest pinned for `host` and `port`; empty when none is.
  QByteArray Find(const QString& host, std::uint16_t port) const;
  // Pins `digest` for `host` and `port`, in place of any other. False when the file
  // cannot be written: the pin then lasts for this run only.
  bool Remember(const QString& host, std::uint16_t port, const QByteArray& digest);

 private:
  using TKey = std::pair<QString, std::uint16_t>;
  using TPins = std::map<TKey, QByteArray>;

  static TKey Key(const QString& host, std::uint16_t port);
  // What the file holds; a file that cannot be read whole holds no pins.
  TPins Load() const;

  std::filesystem::path file_;
  TPins remembered_;  // this run's, kept also when the file could not be written
};

// The pin file in the user's data folder `dataFolder`.
std::filesystem::path CertificatePinFile(const std::filesystem::path& dataFolder);

}  // namespace kem
