// Saved games in the program: the autosave after every move, the offer to resume it
// at start-up, loading a game paused with its clocks, saving from the game window,
// taking a move back, and an ended game removing its autosave.
#include <QAction>

#include "app/open_saved_game.h"
#include "net/session_seats.h"
#include "program_fixture.h"
#include "rules/seats.h"
#include "rules/take_back.h"
#include "savegame/game_file.h"
#include "screen/game_file_actions.h"
#include "widgets/ui_text.h"

namespace kem {
namespace {

class SavedGameTest : public test::ProgramFixture {
 protected:
  void StartPersonAgainstComputer() {
    WriteFile("slowa-win.txt", test::kSmallDictionary);
    program.Session.AutosaveFile = Folder() + "dane/przerwana-gra.kemgra";
    Start();
    ChooseSeats({2, 1, 0, 0});
    QTest::mouseClick(windows.Menu->Bt_Start, Qt::LeftButton);
    ASSERT_TRUE(windows.Game->isVisible());
  }

  bool PersonOnTurn() const { return program.Session.Game.CurrentSeat == 1 && !program.Session.ComputerRunning(); }

  // The person passes whenever on turn, until `moves` moves are made and it is the
  // person's turn again.
  void PlayTo(std::size_t moves) {
    ASSERT_TRUE(WaitFor([&] {
      if (!PersonOnTurn()) return false;
      if (program.Session.Record.Moves.size() >= moves) return true;
      QTest::mouseClick(windows.Game->Bt_EndTurn, Qt::LeftButton);
      return false;
    }));
  }

  // Leaves the game with the exit button, answering its question.
  void LeaveGame() {
    answerYes = true;
    QTest::mouseClick(windows.Game->Bt_Exit, Qt::LeftButton);
    answerYes = false;
    ASSERT_TRUE(windows.Menu->isVisible());
  }

  // The game is left as a crash or a kill leaves it: its autosave stays.
  void CutOff() {
    const std::filesystem::path kept = Folder() + "kopia.kemgra";
    std::filesystem::copy_file(program.Session.AutosaveFile, kept);
    LeaveGame();
    std::filesystem::rename(kept, program.Session.AutosaveFile);
  }
};

TEST_F(SavedGameTest, AutosaveAfterAMoveIsOfferedAndOpensPausedWithItsClocks) {
  StartPersonAgainstComputer();
  PlayTo(2);
  const TGameFileRead autosave = ReadGameFile(program.Session.AutosaveFile);
  ASSERT_TRUE(autosave.Game) << autosave.Error;
  EXPECT_EQ(autosave.Game->Record.Moves.size(), program.Session.Record.Moves.size());
  const TGameState kept = program.Session.Game;
  const std::vector<std::string> lines = program.Session.Record.Lines;
  CutOff();
  program.Session.Game = TGameState{};

  asked.clear();
  answerYes = true;
  OfferInterruptedGame(program, windows);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Caption, QString::fromUtf8("Wznów przerwaną grę"));
  ASSERT_TRUE(windows.Game->isVisible());
  EXPECT_FALSE(windows.Menu->isVisible());
  EXPECT_TRUE(program.Session.Game.Paused);
  EXPECT_FALSE(program.Session.GameTimerRunning());
  EXPECT_EQ(windows.Game->Bt_Pause->text(), "Kontynuacja");
  EXPECT_EQ(windows.Game->InfoState->text(), "Pauza");
  EXPECT_EQ(program.Session.Game.Players, kept.Players);  // scores, racks and clocks
  EXPECT_EQ(program.Session.Game.Letters, kept.Letters);
  EXPECT_EQ(program.Session.Record.Lines, lines);
  EXPECT_EQ(windows.Game->GameInfo->document()->blockCount(), static_cast<int>(lines.size()));

  QTest::mouseClick(windows.Game->Bt_Pause, Qt::LeftButton);
  EXPECT_TRUE(program.Session.GameTimerRunning());
  PlayTo(program.Session.Record.Moves.size() + 1);  // the game goes on
}

TEST_F(SavedGameTest, SavedFromTheWindowAndLoadedBackDamagedFilesToldOnly) {
  StartPersonAgainstComputer();
  PlayTo(2);
  const std::string path = Folder() + "moja.kemgra";
  ASSERT_TRUE(windows.Game->FileActions->SaveGame(QString::fromStdString(path)));
  const std::size_t moves = program.Session.Record.Moves.size();
  LeaveGame();

  WriteFile("zla.kemgra", "KEMGRA");
  EXPECT_FALSE(OpenSavedGame(program, windows, Folder() + "zla.kemgra"));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], UiText("Plik gry jest uszkodzony lub niepe\xB3ny"));
  EXPECT_TRUE(windows.Menu->isVisible());

  ASSERT_TRUE(OpenSavedGame(program, windows, path));
  EXPECT_EQ(program.Session.Record.Moves.size(), moves);
  EXPECT_TRUE(program.Session.Game.Paused);
}

// A saved game may name any file as its word list: only a word list is loaded, and
// the log says which list the game goes on with, warning when it is not the chosen one.
TEST_F(SavedGameTest, ASavedGameNamingAFileThatIsNoListIsRefused) {
  StartPersonAgainstComputer();
  PlayTo(2);
  CutOff();
  TSavedGame saved = *ReadGameFile(program.Session.AutosaveFile).Game;
  WriteFile("passwd", "root:x:0:0:root:/root:/bin/bash\n");
  WriteFile("inna.txt", test::kSmallDictionary);
  for (const char* list : {"passwd", "inna.txt"}) {
    saved.Settings.Dictionary.Set(Folder() + list);
    ASSERT_TRUE(WriteGameFile(Folder() + "gra.kemgra", saved));
    shown.clear();
    const bool opened = OpenSavedGame(program, windows, Folder() + "gra.kemgra");
    EXPECT_EQ(opened, list == std::string("inna.txt")) << list;
    if (!opened) {
      ASSERT_EQ(shown.size(), 1u);
      const std::string told = "S\xB3ownik zapisanej gry (" + Folder() + list + "): Plik nie jest list\xB9 s\xB3\xF3w";
      EXPECT_EQ(shown[0], UiText(told));
      EXPECT_EQ(program.Session.Store.Settings.Dictionary.Get(), "slowa-win.txt");
      EXPECT_TRUE(windows.Menu->isVisible());
    }
  }
  EXPECT_EQ(program.Session.Words->LoadedDictionary, Folder() + "inna.txt");
  const QString log = windows.Game->Messages->toPlainText();
  EXPECT_TRUE(log.contains(UiText("S\xB3ownik gry: " + Folder() + "inna.txt"))) << log.toStdString();
  EXPECT_TRUE(log.contains(UiText("Gra by\xB3" "a prowadzona na innym s\xB3owniku ni\xBF wybrany (slowa-win.txt)")));
}

TEST_F(SavedGameTest, TakeBackMarksTheRecordAndLeavesThePersonOnTurn) {
  StartPersonAgainstComputer();
  PlayTo(0);
  EXPECT_FALSE(windows.Game->FileActions->CanTakeBack());
  PlayTo(program.Session.Record.Moves.size() + 1);
  const auto point = TakeBackPoint(program.Session.Context());
  ASSERT_TRUE(point);
  const TGameState before = program.Session.Record.Moves[*point].Before;

  windows.Game->FileActions->TakeBackAction->trigger();
  EXPECT_EQ(program.Session.Record.Moves.size(), *point);
  EXPECT_EQ(program.Session.Record.Lines.back(), kTakenBackLine);
  EXPECT_TRUE(windows.Game->GameInfo->toPlainText().endsWith(UiText(kTakenBackLine)));
  EXPECT_EQ(program.Session.Game.Players, before.Players);
  EXPECT_EQ(program.Session.Game.BagTiles, before.BagTiles);
  EXPECT_EQ(program.Session.Game.CurrentSeat, 1);
  const TGameFileRead autosave = ReadGameFile(program.Session.AutosaveFile);
  ASSERT_TRUE(autosave.Game) << autosave.Error;
  EXPECT_EQ(autosave.Game->Record.Lines.back(), kTakenBackLine);
}

TEST_F(SavedGameTest, AnEndedGameRemovesItsAutosave) {
  WriteFile("slowa-win.txt", test::kSmallDictionary);
  WriteFile("przerwana-gra.kemgra", "stara gra");
  program.Session.AutosaveFile = Folder() + "przerwana-gra.kemgra";
  Start();
  ChooseSeats({1, 1, 0, 0});
  QTest::mouseClick(windows.Menu->Bt_Start, Qt::LeftButton);
  ASSERT_TRUE(WaitFor([this] { return windows.End->isVisible(); }));
  EXPECT_FALSE(std::filesystem::exists(program.Session.AutosaveFile));
  QTest::mouseClick(windows.End->Bt_OK, Qt::LeftButton);
  QTest::mouseClick(windows.Game->Bt_Exit, Qt::LeftButton);
  asked.clear();
  OfferInterruptedGame(program, windows);
  EXPECT_TRUE(asked.empty());
}

// A game this computer hosted over the network, opened again: on "Nie" the computer
// takes the network player's seat and no session opens; on "Tak" the game is hosted
// again on the port last used and the player joins back under his name.
TEST_F(SavedGameTest, AHostedNetworkGameIsOpenedAgainForItsPlayers) {
  StartPersonAgainstComputer();
  PlayTo(2);
  CutOff();
  TSavedGame saved = *ReadGameFile(program.Session.AutosaveFile).Game;
  saved.Seats[1].Kind = TSeatKind::Remote;
  saved.Seats[1].Name.Set("Bartek");
  saved.Settings.PlayerController[1] = kControllerFirstName + 1;
  saved.NetworkHost = true;
  const std::string path = Folder() + "siec.kemgra";
  ASSERT_TRUE(WriteGameFile(path, saved));
  program.Session.Options.Connection.Port = 0;
  program.Session.Options.Connection.ListenAddress = "127.0.0.1";

  answerYes = false;
  ASSERT_TRUE(OpenSavedGame(program, windows, path));
  EXPECT_FALSE(program.Session.Net.IsOpen());
  EXPECT_TRUE(ComputerSeat(program.Session.Store.Settings, 2));
  LeaveGame();

  answerYes = true;
  ASSERT_TRUE(OpenSavedGame(program, windows, path));
  answerYes = false;
  TNetSession& host = program.Session.Net;
  ASSERT_TRUE(host.IsHost());
  EXPECT_EQ(program.Session.Role, NetRole::Host);
  EXPECT_EQ(program.Session.Game.Letters, saved.Game.Letters);
  const std::string told = "Gra otwarta w sieci na porcie " + std::to_string(host.ListeningPort());
  EXPECT_TRUE(windows.Game->Messages->toPlainText().contains(UiText(told)));

  TNetSession bartek;
  bartek.OpenClient("127.0.0.1", host.ListeningPort(), "Bartek", "");
  ASSERT_TRUE(WaitFor([&] {
    return bartek.IsOpen() && SeatPlayerId(program.Session.Store.Settings, program.Session.GameSeats, 2) ==
                                  bartek.LocalPlayerId();
  }));
  EXPECT_EQ(SeatPlayerId(program.Session.Store.Settings, program.Session.GameSeats, 1), host.LocalPlayerId());
}

// Only a game cut off is offered at the next start: one ended with "Zakończ" is not,
// and one the player chose not to resume is set aside, still there to load.
TEST_F(SavedGameTest, OnlyAGameCutOffIsOfferedAndADeclinedOneIsSetAside) {
  StartPersonAgainstComputer();
  PlayTo(2);
  ASSERT_TRUE(std::filesystem::exists(program.Session.AutosaveFile));
  LeaveGame();
  EXPECT_FALSE(std::filesystem::exists(program.Session.AutosaveFile));
  asked.clear();
  OfferInterruptedGame(program, windows);
  EXPECT_TRUE(asked.empty());

  QTest::mouseClick(windows.Menu->Bt_Start, Qt::LeftButton);
  PlayTo(2);
  const std::size_t moves = program.Session.Record.Moves.size();
  CutOff();
  asked.clear();
  answerYes = false;
  OfferInterruptedGame(program, windows);
  EXPECT_EQ(asked.size(), 1u);
  OfferInterruptedGame(program, windows);
  EXPECT_EQ(asked.size(), 1u);  // not asked again
  const std::filesystem::path aside = SetAsidePath(program.Session.AutosaveFile);
  ASSERT_TRUE(OpenSavedGame(program, windows, aside));
  EXPECT_EQ(program.Session.Record.Moves.size(), moves);
}

}  // namespace
}  // namespace kem
