/*
 * Keeps the options in an INI file through QSettings, with loading and saving sharing one path and
 * one key.
 */
#include "settings/user_options.h"

#include <QSettings>
#include <QString>

#include "settings/user_folders.h"

namespace kem {
namespace {

constexpr char kRackCover[] = "gra/zaslona_stojaka";

QString OptionsFile(const std::filesystem::path& folder) {
  return QString::fromStdString((folder / "opcje.ini").string());
}

}  // namespace

TUserOptions LoadUserOptions(const std::filesystem::path& configFolder) {
  TUserOptions options;
  // An empty folder would otherwise turn into a relative path in the current directory.
  if (configFolder.empty()) return options;
  const QSettings file(OptionsFile(configFolder), QSettings::IniFormat);
  options.RackCover = file.value(kRackCover, options.RackCover).toBool();
  return options;
}

bool SaveUserOptions(const std::filesystem::path& configFolder, const TUserOptions& options) {
  if (configFolder.empty() || !MakeUserFolder(configFolder)) return false;
  QSettings file(OptionsFile(configFolder), QSettings::IniFormat);
  file.setValue(kRackCover, options.RackCover);
  // Writes now rather than at destruction, so that status() can report a failed write.
  file.sync();
  return file.status() == QSettings::NoError;
}

}  // namespace kem
