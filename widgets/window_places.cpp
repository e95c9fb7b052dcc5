#include "widgets/window_places.h"

#include <QSettings>
#include <QWidget>

#include "settings/user_folders.h"

namespace kem {
namespace {

constexpr char kFileName[] = "okna.ini";

QString Key(const QString& name) { return name + "/geometry"; }

}  // namespace

TWindowPlaces::TWindowPlaces(std::filesystem::path configFolder) : folder_(std::move(configFolder)) {}

std::filesystem::path TWindowPlaces::File() const {
  return folder_.empty() ? std::filesystem::path() : folder_ / kFileName;
}

bool TWindowPlaces::Remember(const QString& name, const QWidget& window) const {
  if (folder_.empty() || !MakeUserFolder(folder_)) return false;
  QSettings file(QString::fromStdString(File().string()), QSettings::IniFormat);
  file.setValue(Key(name), window.saveGeometry());
  file.sync();
  return file.status() == QSettings::NoError;
}

bool TWindowPlaces::Restore(const QString& name, QWidget& window) const {
  if (folder_.empty() || !std::filesystem::exists(File())) return false;
  const QSettings file(QString::fromStdString(File().string()), QSettings::IniFormat);
  const QByteArray geometry = file.value(Key(name)).toByteArray();
  return !geometry.isEmpty() && window.restoreGeometry(geometry);
}

}  // namespace kem
