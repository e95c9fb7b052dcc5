#include "widgets/window_places.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <algorithm>

#include "settings/user_folders.h"

namespace kem {
namespace {

constexpr char kFileName[] = "okna.ini";

QString Key(const QString& name) { return name + "/geometry"; }

// The screen's available area, or an empty one without a screen.
QRect AvailableArea(const QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

// A kept place is taken only as far as the screen allows: at most the screen's
// available size (a huge one made the window eat memory and stop answering), and
// wholly on it.
void FitToScreen(QWidget& window, const QRect& area) {
  window.resize(window.size().boundedTo(area.size()).expandedTo(window.minimumSize()));
  const QRect frame = window.frameGeometry();
  const int x = std::clamp(frame.x(), area.left(), std::max(area.left(), area.right() - frame.width() + 1));
  const int y = std::clamp(frame.y(), area.top(), std::max(area.top(), area.bottom() - frame.height() + 1));
  window.move(x, y);
}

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
  const QRect area = AvailableArea(window);
  if (geometry.isEmpty() || area.isEmpty()) return false;
  const QRect before = window.geometry();
  if (!window.restoreGeometry(geometry)) {
    window.setGeometry(before);  // what cannot be placed is ignored
    return false;
  }
  FitToScreen(window, area);
  return true;
}

}  // namespace kem
