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
#include <cstdint>
#include <functional>
#include <initializer_list>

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

// What the screen shows inside `area`, once the windows have painted and the last
// move's tiles have stopped flashing (six ticks of 200 ms): a shot taken at 1 s
// caught the flash on or off by chance.
bool Shoot(const QRect& area, const QString& file) {
  QDeadlineTimer settled(2000);
  while (!settled.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(),
                                                                    area.width(), area.height());
  return shot.save(file, "PNG", 9);
}

void ChooseSeats(kem::TFormMenu2& menu, std::initializer_list<int> controllers) {
  int seat = 0;
  for (int controller : controllers) menu.Opt_PlayerController[seat++]->setCurrentIndex(controller);
  menu.Opt_CPULevel->setCurrentIndex(4);
  menu.RefreshMenu();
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

  // Three computer seats and a person: the game waits at the person's turn, rack in view.
  program.Boxes.AskYesNo = [](QWidget*, const QString&, const QString&) { return true; };
  ChooseSeats(menu, {1, 1, 1, 2});
  std::uint32_t seed = 1;
  for (program.Session.StartNewGame(seed); program.Session.Game.CurrentSeat == 4;
       program.Session.StartNewGame(++seed)) {
    windows.Game->Bt_ExitClick();  // the person would begin: another deal
  }
  const auto personsTurn = [&] { return program.Session.Game.CurrentSeat == 4 && !program.Session.Game.GameOver; };
  if (!RunUntil(personsTurn, 600) || !Shoot(windows.Game->frameGeometry(), out + "/game.png")) return 1;
  windows.Game->Bt_ExitClick();

  // Two computer seats play to the end.
  ChooseSeats(menu, {1, 1, 0, 0});
  program.Session.StartNewGame(seed);
  const bool played = RunUntil([&] { return windows.End->isVisible(); }, 1200) &&
                      Shoot(windows.Game->frameGeometry().united(windows.End->frameGeometry()),
                            out + "/results.png");
  return played ? 0 : 1;
}
