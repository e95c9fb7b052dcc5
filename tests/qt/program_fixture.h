// The whole program started in an empty temporary folder, with message boxes and
// the end of the application recorded instead of shown or done.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/start_up.h"
#include "menu/form_about.h"
#include "menu/form_menu2.h"
#include "menu/form_options.h"
#include "menu/form_players_list.h"
#include "screen/form_blank.h"
#include "screen/form_end.h"
#include "screen/form_game.h"

namespace kem::test {

// A few short words, one a line, for games that must run to their end quickly.
inline constexpr char kSmallDictionary[] =
    "ala\r\nas\r\nbal\r\ndom\r\nkos\r\nkot\r\nkota\r\nlas\r\nlis\r\nnos\r\noko\r\non\r\n"
    "ona\r\npies\r\nrak\r\nser\r\nsok\r\nta\r\ntak\r\nten\r\nto\r\n";

struct TAskedQuestion {
  QString Caption;
  QString Text;
};

class ProgramFixture : public testing::Test {
 protected:
  ProgramFixture() {
    program.Boxes.Show = [this](QWidget*, const QString& text) { shown.push_back(text); };
    program.Boxes.AskYesNo = [this](QWidget*, const QString& caption, const QString& text) {
      asked.push_back({caption, text});
      return answerYes;
    };
    program.EndApplication = [this] { ++ended; };
    program.Session.Folders.Config = std::filesystem::path(folder.path().toStdString()) / "config";
    program.Session.PaceTimer->setInterval(0);  // games of computers only end at once
    program.Session.SystemListFolder.clear();  // not the package's list of this computer
  }

  std::string Folder() const { return folder.path().toStdString() + "/"; }

  // Writes a Windows-1250 file into the program's folder.
  void WriteFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(Folder() + name, std::ios::binary) << bytes;
  }

  void Start() { ASSERT_TRUE(StartUp(program, windows, Folder())); }

  // Chooses the controller of each seat in the menu, as the user does.
  void ChooseSeats(std::initializer_list<int> controllers) {
    int seat = 0;
    for (int controller : controllers) {
      windows.Menu->Opt_PlayerController[seat++]->setCurrentIndex(controller);
    }
    windows.Menu->RefreshMenu();
  }

  // A game of two people at this computer on the small dictionary, dealt from seed 7.
  void StartTwoPlayerGame() {
    WriteFile("slowa-win.txt", kSmallDictionary);
    Start();
    ChooseSeats({2, 2, 0, 0});
    program.Session.StartNewGame(7);
    ASSERT_TRUE(windows.Game->isVisible());
  }

  // The running game stopped and a new one started between two different people at
  // this computer ("Gracz" and "Ola"), dealt from seed 7.
  void RestartWithTwoPeople() {
    answerYes = true;
    program.Session.StopGameWithNotice();
    program.Session.Store.PlayerNames.emplace_back().Set("Ola");
    program.Session.Store.Settings.PlayersCount = 2;
    windows.Menu->RefreshMenu();
    ChooseSeats({2, 3, 0, 0});
    program.Session.StartNewGame(7);
  }

  // Lets the event loop run until `condition` holds; false when it does not within
  // the limit (a guard against a hang, not a measure).
  static bool WaitFor(const std::function<bool()>& condition,
                      std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    QDeadlineTimer deadline(limit);
    while (!condition()) {
      if (deadline.hasExpired()) return false;
      QTest::qWait(5);
    }
    return true;
  }

  QTemporaryDir folder;
  TProgram program;
  TWindows windows;
  std::vector<QString> shown;
  std::vector<TAskedQuestion> asked;
  bool answerYes = false;
  int ended = 0;
};

}  // namespace kem::test
