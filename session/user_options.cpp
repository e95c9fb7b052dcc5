/*
 * Keeps the options in an INI file, opcje.ini, through QSettings. LoadUserOptions starts from the
 * struct's defaults and checks the level, address, port, listening address and join name before
 * taking them, so a hand-edited or damaged value falls back to a default. SaveUserOptions writes
 * the same keys. The games folder is loaded as it stands and checked only when GamesFolder is
 * asked where a dialog should start.
 */
#include "session/user_options.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QSettings>
#include <QString>
#include <algorithm>

#include "settings/user_folders.h"
#include "text/cp1250.h"

namespace kem {
namespace {

constexpr char kRackCover[] = "gra/zaslona_stojaka";
constexpr char kLevel[] = "gra/poziom";
constexpr char kLevelSix[] = "gra/poziom_6";  // the only one before level 7; still written for those programs
constexpr char kComputerPace[] = "gra/tempo_komputerow";
constexpr char kGamesFolder[] = "gra/folder_gier";
constexpr char kObserversSeeRacks[] = "siec/obserwatorzy_widza_stojak";
constexpr char kAddress[] = "siec/adres";
constexpr char kPort[] = "siec/port";
constexpr char kListenAddress[] = "siec/interfejs";
constexpr char kEncrypted[] = "siec/szyfrowanie";
constexpr char kJoinName[] = "siec/imie";

QString OptionsFile(const std::filesystem::path& folder) {
  return QString::fromStdString((folder / "opcje.ini").string());
}

// A host name or an address as typed, one short line; anything else is dropped.
std::string AddressText(const QString& text) {
  const QString line = text.trimmed();
  // Text that is too long or holds one foreign character becomes empty as a whole, never a
  // shortened host name. The set admits bracketed IPv6 forms with a '%' zone.
  if (line.size() > 255 || line.contains(QRegularExpression("[^A-Za-z0-9.:_%\\-\\[\\]]"))) return {};
  return line.toStdString();
}

// A player's name as a join may give it: one line of at most kMaxNameLength bytes.
std::string JoinNameText(const QString& text) {
  const std::string name = Utf8ToCp1250(text.toStdString());
  // Both tests run on the Windows-1250 bytes, where a Polish letter counts once and not twice as
  // in UTF-8. Without the cast, such a letter would be negative where char is signed and would
  // pass for a control character.
  const bool oneLine = std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
  return oneLine && name.size() <= kMaxNameLength ? name : std::string();
}

TConnectionChoice LoadConnection(const QSettings& file) {
  TConnectionChoice choice;
  choice.Address = AddressText(file.value(kAddress).toString());
  bool ok = false;
  const uint port = file.value(kPort).toUInt(&ok);
  // The range is checked before narrowing: 65536 would otherwise turn into port 0. A missing or
  // unreadable number leaves the default port.
  if (ok && port >= 1 && port <= 65535) choice.Port = static_cast<std::uint16_t>(port);
  const QHostAddress listen(file.value(kListenAddress).toString());
  // Text that is not an IP address parses to a null one and leaves the field empty.
  if (!listen.isNull()) choice.ListenAddress = listen.toString().toStdString();
  choice.Encrypted = file.value(kEncrypted, false).toBool();
  choice.ObserversSeeRacks = file.value(kObserversSeeRacks, false).toBool();
  choice.JoinName = JoinNameText(file.value(kJoinName).toString());
  return choice;
}

// The level kept, 6 or 7 (0: none); a file written before level 7 says only whether it was 6.
int KeptLevel(const QSettings& file) {
  // The newer key wins whenever it is present, even when it holds 0.
  if (!file.contains(kLevel)) return file.value(kLevelSix, false).toBool() ? 6 : 0;
  const int level = file.value(kLevel).toInt();
  return level == 6 || level == 7 ? level : 0;
}

}  // namespace

TUserOptions LoadUserOptions(const std::filesystem::path& configFolder) {
  TUserOptions options;
  // Returning here leaves ComputerPace false, while a named folder gives true below even if it
  // holds no options file yet.
  if (configFolder.empty()) return options;
  const QSettings file(OptionsFile(configFolder), QSettings::IniFormat);
  options.RackCover = file.value(kRackCover, options.RackCover).toBool();
  options.LevelAboveFive = KeptLevel(file);
  options.ComputerPace = file.value(kComputerPace, true).toBool();
  options.GamesFolder = file.value(kGamesFolder).toString().toStdString();
  options.Connection = LoadConnection(file);
  return options;
}

std::filesystem::path GamesFolder(const TUserOptions& options, const std::filesystem::path& dataFolder) {
  std::error_code error;
  const std::filesystem::path last(options.GamesFolder);
  // An empty path is not absolute, so it falls through too. The error_code overload keeps an
  // unreadable folder from throwing.
  if (last.is_absolute() && std::filesystem::is_directory(last, error)) return last;
  return dataFolder;
}

bool SaveUserOptions(const std::filesystem::path& configFolder, const TUserOptions& options) {
  if (configFolder.empty() || !MakeUserFolder(configFolder)) return false;
  QSettings file(OptionsFile(configFolder), QSettings::IniFormat);
  file.setValue(kRackCover, options.RackCover);
  file.setValue(kLevel, options.LevelAboveFive);
  // Level 7 is written here as false, so a program that reads only this key sees no level above
  // five.
  file.setValue(kLevelSix, options.LevelAboveFive == 6);
  file.setValue(kComputerPace, options.ComputerPace);
  file.setValue(kGamesFolder, QString::fromStdString(options.GamesFolder));
  file.setValue(kObserversSeeRacks, options.Connection.ObserversSeeRacks);
  file.setValue(kAddress, QString::fromStdString(options.Connection.Address));
  file.setValue(kPort, options.Connection.Port);
  file.setValue(kListenAddress, QString::fromStdString(options.Connection.ListenAddress));
  file.setValue(kEncrypted, options.Connection.Encrypted);
  file.setValue(kJoinName, QString::fromStdString(Cp1250ToUtf8(options.Connection.JoinName)));
  // Writes now, so that the status below covers the write; left to the destructor, a failure would
  // come after the result was decided.
  file.sync();
  return file.status() == QSettings::NoError;
}

}  // namespace kem
