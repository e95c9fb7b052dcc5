/*
 * Keeps certificate digests by host and port in two layers: a map for this run, which Find asks
 * first, and a text file that is read again at each lookup the map cannot answer. Remember fills
 * the map, then rewrites the whole file with the new pin merged in.
 */
#include "net/certificate_pins.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <system_error>

namespace kem {
namespace {

// Far more than anybody's hosts; a longer file is not ours.
constexpr qint64 kMaxFileSize = 1 << 20;
constexpr qsizetype kDigestSize = 32;  // SHA-256

// One pin a line: the host as typed (lower case), the port, the digest in hex.
const QRegularExpression& LinePattern() {
  // The host class has no space, so the separators stay unambiguous. Five digits also admit 70000,
  // hence the range check in Load.
  static const QRegularExpression pattern(
      "^([a-z0-9.:_%\\-\\[\\]]{1,255}) ([0-9]{1,5}) ([0-9a-f]{64})$");
  return pattern;
}

// Whether a line of the file can hold `host`.
bool Storable(const QString& host) {
  // Port and digest are valid fillers, so only the host can make the match fail.
  return LinePattern().match(host + " 1 " + QString(64, '0')).hasMatch();
}

}  // namespace

TCertificatePins::TKey TCertificatePins::Key(const QString& host, std::uint16_t port) {
  return {host.trimmed().toLower(), port};
}

TCertificatePins::TPins TCertificatePins::Load() const {
  QFile file(QString::fromStdString(file_.string()));
  if (file_.empty() || file.size() > kMaxFileSize || !file.open(QIODevice::ReadOnly)) return {};
  TPins pins;
  for (const QByteArray& line : file.read(kMaxFileSize).split('\n')) {
    // The newline after the last pin leaves an empty piece behind it.
    if (line.isEmpty()) continue;
    const auto match = LinePattern().match(QString::fromLatin1(line));
    // A line that does not match gets port 0 and fails the range check below.
    const uint port = match.hasMatch() ? match.captured(2).toUInt() : 0;
    if (port < 1 || port > 65535) return {};  // damaged: none of it is trusted
    pins[{match.captured(1), static_cast<std::uint16_t>(port)}] =
        QByteArray::fromHex(match.captured(3).toLatin1());
  }
  return pins;
}

QByteArray TCertificatePins::Find(const QString& host, std::uint16_t port) const {
  const TKey key = Key(host, port);
  if (const auto kept = remembered_.find(key); kept != remembered_.end()) return kept->second;
  const TPins pins = Load();
  const auto found = pins.find(key);
  return found == pins.end() ? QByteArray() : found->second;
}

bool TCertificatePins::Remember(const QString& host, std::uint16_t port, const QByteArray& digest) {
  const TKey key = Key(host, port);
  // Stored before anything can fail, so Find returns the new digest even when the file is not
  // written.
  remembered_[key] = digest;
  if (file_.empty()) return true;
  // One line that does not match would make Load drop every pin, so such a pin never reaches the
  // file.
  if (digest.size() != kDigestSize || !Storable(key.first)) return false;
  TPins pins = Load();
  pins[key] = digest;
  std::error_code error;
  std::filesystem::create_directories(file_.parent_path(), error);
  // QSaveFile replaces the old file only at commit(), which also reports earlier write errors.
  QSaveFile file(QString::fromStdString(file_.string()));
  if (!file.open(QIODevice::WriteOnly)) return false;
  for (const auto& [where, pinned] : pins) {
    file.write(where.first.toLatin1() + ' ' + QByteArray::number(where.second) + ' ' + pinned.toHex() + '\n');
  }
  return file.commit();
}

std::filesystem::path CertificatePinFile(const std::filesystem::path& dataFolder) {
  return dataFolder.empty() ? std::filesystem::path() : dataFolder / "certyfikaty.txt";
}

}  // namespace kem
