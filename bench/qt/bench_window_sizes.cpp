// Photographs the game window of a game in progress at four sizes: the smallest
// (560 x 400), the natural one (766 x 536), 1024 x 768 and 1600 x 1100, the "Pomoc"
// page in sight with the hints listed. The pointer rests on the second hint, whose
// word is framed on the board, except at 1024 x 768, where it rests on a field of the
// board and its name shows. Run under Xvfb (a screen of at least 1600 x 1100):
//
//   bench_window_sizes DICTIONARY OUTPUT_FOLDER   (writes size-WxH.png)
#include <QCursor>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "app/program.h"
#include "app/start_up.h"
#include "menu/form_menu2.h"
#include "screen/board_geometry.h"
#include "screen/form_game.h"
#include "screen/game_help_panel.h"

namespace {

// Lets the window settle (the last move's flash is over after six ticks of 200 ms).
void Settle() {
  QDeadlineTimer settled(1500);
  while (!settled.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool Shoot(const QWidget& window, const QString& file) {
  Settle();
  const QRect area = window.frameGeometry();
  return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height())
      .save(file, "PNG", 9);
}

// The person's turns are played with the best hint until `moves` lines are recorded.
bool PlayUntil(kem::TProgram& program, kem::TFormGame& game, std::size_t moves) {
  while (program.Session.Record.Lines.size() < moves) {
    const auto personsTurn = [&] { return program.Session.Game.CurrentSeat == 2 || program.Session.Game.GameOver; };
    if (!QTest::qWaitFor(personsTurn, 300000) || program.Session.Game.GameOver) return false;
    if (program.Session.Record.Lines.size() >= moves) break;
    game.Help->Bt_HintClick();
    game.Help->HelpListClick(0);
    game.Bt_EndTurnClick();
  }
  return QTest::qWaitFor([&] { return program.Session.Game.CurrentSeat == 2; }, 300000);
}

void PointAt(const QWidget& widget, QPoint point) {
  QCursor::setPos(widget.mapToGlobal(point));
  Settle();
}

// The program started in a folder of its own holding only the word list `list`.
bool StartWithList(const QString& list, const QTemporaryDir& folder, kem::TProgram& program, kem::TWindows& windows) {
  program.EndApplication = [] {};
  program.Boxes.AskYesNo = [](QWidget*, const QString&, const QString&) { return true; };
  return QFile::link(QFileInfo(list).absoluteFilePath(), folder.filePath("slowa-win.txt")) &&
         kem::StartUp(program, windows, folder.path().toStdString() + "/");
}

}  // namespace

int main(int argc, char** argv) {
  kem::TApplication app(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  QTemporaryDir folder;
  kem::TProgram program;
  kem::TWindows windows;
  if (arguments.size() != 3) {
    std::fputs("Usage: bench_window_sizes DICTIONARY OUTPUT_FOLDER\n", stderr);
    return 2;
  }
  if (!StartWithList(arguments[1], folder, program, windows)) return 1;
  const QString out = QDir(arguments[2]).absolutePath();
  kem::TFormMenu2& menu = *windows.Menu;
  menu.Opt_PlayerController[0]->setCurrentIndex(1);  // the computer
  menu.Opt_PlayerController[1]->setCurrentIndex(2);  // a person
  menu.RefreshMenu();
  program.Session.StartNewGame(3);
  kem::TFormGame& game = *windows.Game;
  if (!PlayUntil(program, game, 2 + 8)) return 1;
  game.Views->SetActiveTab(3);
  for (const QSize size : {QSize(560, 400), QSize(766, 536), QSize(1024, 768), QSize(1600, 1100)}) {
    game.setGeometry(QRect(QPoint(0, 0), size));
    game.Help->Bt_HintClick();
    Settle();
    QListWidget& list = *game.Help->HelpList;
    if (size == QSize(1024, 768)) {
      PointAt(*game.DXD, kem::FieldRect(game.Screen().CellSize, 9, 6).center());
    } else if (list.count() > 1) {
      PointAt(*list.viewport(), list.visualItemRect(list.item(1)).center());
    }
    if (!Shoot(game, out + QString("/size-%1x%2.png").arg(size.width()).arg(size.height()))) return 1;
  }
  return 0;
}
