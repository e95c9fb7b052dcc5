// Takes the README's pictures as a person sees them on the screen: the menu, a game of
// two computer seats in progress, and its results. scripts/screenshots.sh runs it
// under Xvfb; it writes menu.png, game.png and results.png into the given folder.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "app/program.h"
#include "app/start_up.h"
#include "menu/form_menu2.h"
#include "screen/form_end.h"
#include "screen/form_game.h"

namespace {

// Lets the program run until `condition` holds; false after `seconds`.
bool RunUntil(const std::function<bool()>& condition, int seconds) {
  QDeadlineTimer deadline(seconds * 1000);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  return true;
}

// What the screen shows inside `area`, once the windows have painted.
bool Shoot(const QRect& area, const QString& file) {
  RunUntil([] { return false; }, 1);
  const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(),
                                                                    area.width(), area.height());
  return shot.save(file, "PNG", 9);
}

}  // namespace

int main(int argc, char** argv) {
  kem::TApplication app(argc, argv);
  if (argc != 3) {
    std::fputs("Usage: kem-screenshots DICTIONARY OUTPUT_FOLDER\n", stderr);
    return 2;
  }
  const QString out = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
  QTemporaryDir folder;
  if (!QFile::link(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath(),
                   folder.filePath("slowa-win.txt"))) {
    return 1;
  }
  kem::TProgram program;
  program.EndApplication = [] {};
  kem::TWindows windows;
  if (!kem::StartUp(program, windows, folder.path().toStdString() + "/")) return 1;
  kem::TFormMenu2& menu = *windows.Menu;
  if (!Shoot(menu.frameGeometry(), out + "/menu.png")) return 1;

  for (int seat = 0; seat < 2; ++seat) menu.Opt_PlayerController[seat]->setCurrentIndex(1);
  menu.Opt_CPULevel->setCurrentIndex(4);
  menu.RefreshMenu();
  menu.Bt_StartClick();
  const bool played = RunUntil([&] { return program.Record.Lines.size() >= 14; }, 600) &&
                      Shoot(windows.Game->frameGeometry(), out + "/game.png") &&
                      RunUntil([&] { return windows.End->isVisible(); }, 1200) &&
                      Shoot(windows.Game->frameGeometry().united(windows.End->frameGeometry()),
                            out + "/results.png");
  return played ? 0 : 1;
}
