// Whole programs in one process, each with its own folder, settings and windows,
// meeting in a network session over 127.0.0.1 through the menu's "Sieć..." and the
// connection dialog. Waits are bounded by guard timeouts only.
#pragma once

#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "ai/computer_turn.h"
#include "net/net_snapshot.h"
#include "rules/seats.h"
#include "text/alphabet.h"
#include "app/program.h"
#include "app/start_up.h"
#include "menu/form_connection.h"
#include "menu/form_menu2.h"
#include "message_box.h"
#include "program_fixture.h"
#include "rules/turn_cycle.h"
#include "screen/form_end.h"
#include "screen/form_game.h"
#include "widgets/ui_text.h"
#include "widgets/window_message_log.h"

namespace kem::test {

inline constexpr int kGuard = 20000;  // ms; only against a hang

// One copy of the program.
struct TPeer {
  explicit TPeer(const std::string& dictionary = {}) {
    program.Boxes.Show = [this](QWidget*, const QString& text) { shown.push_back(text); };
    program.Boxes.AskYesNo = [this](QWidget*, const QString&, const QString& text) {
      asked.push_back(text);
      return true;
    };
    program.EndApplication = [] {};
    program.Session.SystemListFolder.clear();
    if (!dictionary.empty()) {
      std::ofstream(Folder() + "slowa-win.txt", std::ios::binary) << dictionary;
    }
    EXPECT_TRUE(StartUp(program, windows, Folder()));
    windows.Menu->Connection->SearchTargets = [] { return QList<QHostAddress>{QHostAddress::LocalHost}; };
  }
  std::string Folder() const { return folder.path().toStdString() + "/"; }
  TFormMenu2& Menu() { return *windows.Menu; }
  TFormGame& Game() { return *windows.Game; }
  TNetSession& Session() { return program.Session.Net; }
  TGameContext Context() { return program.Session.Context(); }

  QTemporaryDir folder;
  TProgram program;
  TWindows windows;
  std::vector<QString> shown;
  std::vector<QString> asked;  // every question, each answered "Tak"
};

// A port nobody listens on just now.
inline std::uint16_t FreePort() {
  QTcpServer probe;
  EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  return probe.serverPort();
}

// "Sieć...", "Nowa gra", the fields filled in, OK.
inline void OpenAsHost(TPeer& peer, const char* name) {
  peer.Menu().Bt_NetworkClick();
  TFormConnection& dialog = *peer.windows.Menu->Connection;
  ASSERT_TRUE(dialog.isVisible());
  dialog.Tabs->SetActiveTab(TFormConnection::pgNewGame);
  dialog.Ed_SessionName->setText("Partia");
  dialog.Ed_PlayerName->setText(UiText(name));
  // A port found free can be taken by a test running beside this one before the host
  // listens on it: the dialog then stays open with its message, and another is tried.
  for (int attempt = 0; attempt < 5 && !peer.Session().IsHost(); ++attempt) {
    dialog.Ed_Port->setText(QString::number(FreePort()));
    const std::size_t messages = peer.shown.size();
    dialog.Bt_OKClick();
    if (!peer.Session().IsHost()) peer.shown.resize(messages);
  }
  ASSERT_TRUE(peer.Session().IsHost());
  ASSERT_FALSE(dialog.isVisible());
}

// "Sieć...", "Dołącz do gry", the host's address and port, OK.
inline TFormConnection& AskToJoin(TPeer& peer, std::uint16_t port, const char* name) {
  peer.Menu().Bt_NetworkClick();
  TFormConnection& dialog = *peer.windows.Menu->Connection;
  dialog.Tabs->SetActiveTab(TFormConnection::pgJoinGame);
  dialog.Ed_Address->setText("127.0.0.1");
  dialog.Ed_PlayerName->setText(UiText(name));
  dialog.Ed_Port->setText(QString::number(port));
  dialog.Bt_OKClick();
  return dialog;
}

// ... and the welcome.
inline void JoinPort(TPeer& peer, std::uint16_t port, const char* name) {
  TFormConnection& dialog = AskToJoin(peer, port, name);
  ASSERT_TRUE(QTest::qWaitFor([&] { return peer.Session().IsOpen() && !dialog.isVisible(); }, kGuard));
}

// ... and the host's refusal: the dialog's message box, closed, and the dialog.
inline QString JoinRefusal(TPeer& peer, std::uint16_t port, const char* name) {
  TFormConnection& dialog = AskToJoin(peer, port, name);
  const QString text = TakeMessageBox(dialog, kGuard);
  dialog.reject();
  return text;
}

inline void JoinHost(TPeer& peer, TPeer& host, const char* name) {
  JoinPort(peer, host.Session().ListeningPort(), name);
}

// A player's name from another program, which has not got the key the host gave the
// name: refused, the host asked, and in when trying again after the host's "Tak".
inline void JoinFromAnotherProgram(TPeer& peer, TPeer& host, const char* name) {
  const std::size_t asked = host.asked.size();
  EXPECT_EQ(JoinRefusal(peer, host.Session().ListeningPort(), name), JoinFailureText(TJoinFailure::WrongKey));
  ASSERT_TRUE(QTest::qWaitFor([&] { return host.asked.size() > asked; }, kGuard));
  JoinHost(peer, host, name);
}

inline QStringList SeatChoices(TPeer& peer, int seat) {
  QStringList items;
  const QComboBox& list = *peer.Menu().Opt_PlayerController[static_cast<std::size_t>(seat)];
  for (int i = 0; i < list.count(); ++i) items << list.itemText(i);
  return items;
}

struct TLogLine {
  QString Text;
  QColor Color;
};

// Every line of a message log with its colour.
inline std::vector<TLogLine> LogLines(const TMessageView& log) {
  std::vector<TLogLine> lines;
  for (QTextBlock block = log.document()->begin(); block.isValid(); block = block.next()) {
    const QColor color = block.begin() != block.end()
                             ? block.begin().fragment().charFormat().foreground().color()
                             : QColor();
    lines.push_back({block.text(), color});
  }
  return lines;
}

inline bool LogHas(TPeer& peer, const QString& text) {
  return peer.Menu().Messages->toPlainText().contains(text);
}

// The state every peer must hold alike; clocks run on each peer by itself.
inline void ExpectSameState(const TGameState& x, const TGameState& y) {
  EXPECT_EQ(x.Letters, y.Letters);
  EXPECT_EQ(x.FieldKinds, y.FieldKinds);
  EXPECT_EQ(x.BagCount, y.BagCount);
  EXPECT_EQ(x.BagTiles, y.BagTiles);
  EXPECT_EQ(x.Random.Seed, y.Random.Seed);
  EXPECT_EQ(x.CurrentSeat, y.CurrentSeat);
  EXPECT_EQ(x.GameOver, y.GameOver);
  for (int seat = 1; seat <= kSeats; ++seat) {
    EXPECT_EQ(x.Player(seat).Score, y.Player(seat).Score) << seat;
    EXPECT_EQ(x.Player(seat).Rack, y.Player(seat).Rack) << seat;
    EXPECT_EQ(x.Player(seat).ExchangesLeft, y.Player(seat).ExchangesLeft) << seat;
    EXPECT_EQ(x.Player(seat).ConsecutivePasses, y.Player(seat).ConsecutivePasses) << seat;
  }
}

// What a client sees alike with the host, who deals: everything but the bag, of which
// only the size, and, while the game runs, the racks of seats not its own, of which
// only the number of tiles.
inline void ExpectSameGame(const TPeer& host, const TPeer& client) {
  const TGameState& x = host.program.Session.Game;
  const TGameState& y = client.program.Session.Game;
  EXPECT_EQ(x.Letters, y.Letters);
  EXPECT_EQ(x.FieldKinds, y.FieldKinds);
  EXPECT_EQ(x.BagCount, y.BagCount);
  EXPECT_EQ(y.BagTiles, decltype(y.BagTiles){});
  EXPECT_EQ(y.Random.Seed, 0u);
  EXPECT_EQ(x.CurrentSeat, y.CurrentSeat);
  EXPECT_EQ(x.GameOver, y.GameOver);
  const TGameSession& seen = client.program.Session;
  for (int seat = 1; seat <= kSeats; ++seat) {
    EXPECT_EQ(x.Player(seat).Score, y.Player(seat).Score) << seat;
    EXPECT_EQ(x.Player(seat).ExchangesLeft, y.Player(seat).ExchangesLeft) << seat;
    EXPECT_EQ(x.Player(seat).ConsecutivePasses, y.Player(seat).ConsecutivePasses) << seat;
    const TRack& theirs = y.Player(seat).Rack;
    if (!SeatInPlay(host.program.Session.Store.Settings, seat)) continue;
    if (x.GameOver || IsLocalSeat(seen.Store.Settings, seen.GameSeatLists(), seat)) {
      EXPECT_EQ(x.Player(seat).Rack, theirs) << seat;
      continue;
    }
    EXPECT_EQ(theirs, HiddenRack(x.Player(seat).Rack)) << seat;
  }
  EXPECT_EQ(host.program.Session.Record.Lines, seen.Record.Lines);
}

// The move a person at `peer` makes: what the computer would play for that seat.
inline TMoveRecord PersonMove(const TPeer& peer, const TWordStore& words) {
  TRunToEnd control;
  return ChooseComputerMove(TakeComputerPosition(peer.program.Session.Game), words, 4, false, control);
}

// Puts `move` into the local move record and presses OK.
inline void SubmitMove(TPeer& peer, const TMoveRecord& move) {
  peer.program.Session.Game.LocalMove = move;
  peer.Game().Bt_EndTurnClick();
}

}  // namespace kem::test
