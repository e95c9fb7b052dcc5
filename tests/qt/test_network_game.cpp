// Games in a network session: a host with a person and a computer seat, a client
// with a person, an observer; refused words, players who leave, the host ending the
// game, and moves from the wire that must not be trusted.
#include "network_fixture.h"
#include "net/net_messages.h"
#include "settings/settings_layout.h"
#include "text/alphabet.h"

namespace kem {
namespace {

using namespace test;

class NetworkGameTest : public testing::Test {
 protected:
  // Ala hosts, Bartek and Celina join; the seats get the controllers given.
  void Meet(std::array<int, 4> seats) {
    OpenAsHost(ala, "Ala");
    JoinHost(bartek, ala, "Bartek");
    JoinHost(celina, ala, "Celina");
    ASSERT_TRUE(QTest::qWaitFor([&] {
      return SeatChoices(bartek, 0).size() == 5 && SeatChoices(celina, 0).size() == 5 &&
             SeatChoices(ala, 0).size() == 5;
    }, kGuard));
    TFormMenu2& menu = ala.Menu();
    for (int seat = 0; seat < 4; ++seat) menu.Opt_PlayerController[seat]->setCurrentIndex(seats[seat]);
    menu.Opt_TimeForMove->setCurrentIndex(10);  // no clock forces a move
    menu.Opt_TimeForGame->setCurrentIndex(12);
    menu.Opt_CPULevel->setCurrentIndex(0);
    menu.RefreshMenu();
  }

  void Start() {
    ala.Menu().Bt_StartClick();
    ASSERT_TRUE(ala.Game().isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] {
      return bartek.Game().isVisible() && celina.Game().isVisible() &&
             bartek.program.Session.Record.Lines == ala.program.Session.Record.Lines &&
             celina.program.Session.Record.Lines == ala.program.Session.Record.Lines;
    }, kGuard));
  }

  // Waits until every peer in the game holds as many record lines as the host and
  // the host more than `before`.
  bool MoveArrived(std::size_t before, std::initializer_list<TPeer*> peers) {
    return QTest::qWaitFor([&] {
      const std::size_t lines = ala.program.Session.Record.Lines.size();
      if (lines <= before) return false;
      for (TPeer* peer : peers) {
        if (peer->program.Session.Record.Lines.size() != lines) return false;
      }
      return true;
    }, kGuard);
  }

  // The person of the seat on turn passes: the local record as dealt, and OK.
  void Pass(TPeer& peer) {
    TMoveRecord pass{};
    ResetMoveRecord(pass, peer.program.Session.Game, peer.program.Session.Game.CurrentSeat);
    SubmitMove(peer, pass);
  }

  const TWordStore& Words() { return *ala.program.Session.Words; }

  // One turn: the person on turn plays what the computer would (Ala at the host,
  // Bartek at `bartekAt`, none while he is away); the computer and a seat without its
  // player go by themselves. True once the move has reached every one of `peers`.
  bool PlayTurn(TPeer* bartekAt, std::initializer_list<TPeer*> peers) {
    const std::size_t before = ala.program.Session.Record.Lines.size();
    const int seat = ala.program.Session.Game.CurrentSeat;
    if (seat == 1) SubmitMove(ala, PersonMove(ala, Words()));
    if (seat == 2 && bartekAt) SubmitMove(*bartekAt, PersonMove(*bartekAt, Words()));
    return MoveArrived(before, peers);
  }

  // No clock runs in these games: a gone player's seat waits one tick for him, not two minutes.
  void ShortGrace() { ala.program.Session.DepartedGraceSeconds = 1; }

  // Bartek's program ends without a word: the host sees him leave.
  void BartekVanishes() {
    bartek.Session().Close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return LogHas(ala, UiText("*Bartek opu\x9C" "ci\xB3 gr\xEA*")); },
                                kGuard));
  }

  TPeer ala{kSmallDictionary};
  TPeer bartek;
  TPeer celina;
};

TEST_F(NetworkGameTest, AWholeGameStaysAlikeOnEveryPeerAfterEveryMove) {
  Meet({2, 3, 1, 0});  // Ala, Bartek, the host's computer; Celina watches
  Start();
  EXPECT_EQ(celina.Game().InfoGame->text(), "Celina (Obserwator)");
  EXPECT_EQ(bartek.Game().InfoGame->text(), "Bartek");
  EXPECT_EQ(bartek.Game().Bt_Exit->text(), UiText("Wyjd\x9F"));
  EXPECT_FALSE(bartek.Game().Bt_Pause->isEnabled());
  ExpectSameGame(ala, bartek);
  ExpectSameGame(ala, celina);

  for (int moves = 0; moves < 300 && !ala.program.Session.Game.GameOver; ++moves) {
    const std::size_t before = ala.program.Session.Record.Lines.size();
    const int seat = ala.program.Session.Game.CurrentSeat;
    if (seat == 1) SubmitMove(ala, PersonMove(ala, Words()));
    if (seat == 2) {
      SubmitMove(bartek, PersonMove(bartek, Words()));
      EXPECT_TRUE(bartek.program.Session.Game.WaitingForHost);
    }
    EXPECT_EQ(celina.Game().InfoState->text(), "-");
    EXPECT_FALSE(celina.Game().Bt_EndTurn->isEnabled());
    ASSERT_TRUE(MoveArrived(before, {&bartek, &celina})) << "move " << moves;
    ExpectSameGame(ala, bartek);
    ExpectSameGame(ala, celina);
    if (HasFailure()) return;
  }
  ASSERT_TRUE(ala.program.Session.Game.GameOver);
  EXPECT_NE(ala.program.Session.Game.Letters, TBoard{}) << "no word was laid";
  ASSERT_TRUE(QTest::qWaitFor([&] {
    return bartek.windows.End->isVisible() && celina.windows.End->isVisible();
  }, kGuard));
  for (TPeer* peer : {&ala, &bartek, &celina}) {
    EXPECT_TRUE(peer->windows.End->InfoName->text().contains("Bartek (Gracz 2)"));
    EXPECT_TRUE(peer->windows.End->InfoName->text().contains("Komputer (Gracz 3)"));
  }

  // The host leaves the finished game: the clients' results and game windows close.
  ala.windows.End->Bt_OKClick();
  ala.Game().Bt_ExitClick();
  EXPECT_TRUE(ala.Menu().isVisible());
  for (TPeer* peer : {&bartek, &celina}) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !peer->Game().isVisible(); }, kGuard));
    EXPECT_FALSE(peer->windows.End->isVisible());
    EXPECT_TRUE(peer->Menu().isVisible());
    EXPECT_TRUE(LogHas(*peer, UiText("*Gra zako\xF1" "czona*")));
    EXPECT_TRUE(peer->Session().IsOpen());
  }
}

TEST_F(NetworkGameTest, ChatDuringAGameMarksTheLogTabOfWhoReadsAnotherTab) {
  Meet({2, 3, 0, 0});
  Start();
  ala.Game().Views->SetActiveTab(TFormGame::kRecordTab);
  bartek.Game().Views->SetActiveTab(TFormGame::kRecordTab);
  QLineEdit& chat = *bartek.Game().MessageText;
  chat.setText("dobry ruch");
  QTest::keyClick(&chat, Qt::Key_Return);
  for (TPeer* peer : {&ala, &celina}) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return LogHas(*peer, "<Bartek> dobry ruch"); }, kGuard));
  }
  EXPECT_TRUE(ala.Game().Views->TabMarked(TFormGame::kMessagesTab));
  EXPECT_FALSE(celina.Game().Views->TabMarked(TFormGame::kMessagesTab));  // reading the log
  EXPECT_FALSE(bartek.Game().Views->TabMarked(TFormGame::kMessagesTab));  // own line
}

// Two tiles of the rack, not blanks, whose two letters are no word of the list.
TMoveRecord BadWordMove(const TGameState& game, const TWordStore& words) {
  const TRack& rack = game.Player(game.CurrentSeat).Rack;
  for (int i = 0; i < kRackSize; ++i) {
    for (int j = 0; j < kRackSize; ++j) {
      if (i == j || rack[i] == kBlank || rack[j] == kBlank) continue;
      const std::uint8_t word[] = {rack[i], rack[j], 0};
      if (FindWord(words, word)) continue;
      TMoveRecord move{};
      ResetMoveRecord(move, game, game.CurrentSeat);
      move.Slots[i] = {kSlotOnBoard, 7, 7};
      move.Slots[j] = {kSlotOnBoard, 8, 7};
      return move;
    }
  }
  ADD_FAILURE() << "every pair is a word";
  return {};
}

TEST_F(NetworkGameTest, ARefusedWordIsReportedAndBecomesAPassEverywhere) {
  Meet({2, 3, 0, 0});
  celina.program.Session.Store.Settings.BadWordsInfo = false;
  Start();
  if (ala.program.Session.Game.CurrentSeat == 1) {
    const std::size_t before = ala.program.Session.Record.Lines.size();
    Pass(ala);
    ASSERT_TRUE(MoveArrived(before, {&bartek, &celina}));
  }
  ASSERT_EQ(bartek.program.Session.Game.CurrentSeat, 2);
  ASSERT_EQ(bartek.program.Session.Game.LocalMove.Seat, 2);
  const TRack rack = bartek.program.Session.Game.Player(2).Rack;
  const std::size_t before = ala.program.Session.Record.Lines.size();
  SubmitMove(bartek, BadWordMove(bartek.program.Session.Game, Words()));
  ASSERT_TRUE(MoveArrived(before, {&bartek, &celina}));

  const QString report = UiText("W s\xB3owniku nie ma s\xB3owa: ");
  EXPECT_TRUE(LogHas(ala, report));
  ASSERT_TRUE(LogHas(bartek, report));
  EXPECT_FALSE(LogHas(celina, report));  // her own setting keeps it out
  const auto lines = LogLines(*bartek.Menu().Messages);
  const auto line = std::find_if(lines.begin(), lines.end(),
                                 [&](const TLogLine& l) { return l.Text.startsWith(report); });
  EXPECT_EQ(line->Color, QColor(128, 0, 0));
  for (TPeer* peer : {&ala, &bartek, &celina}) {
    EXPECT_EQ(peer->program.Session.Game.Letters, TBoard{});
    if (peer != &celina) {  // she only watches
      EXPECT_EQ(peer->program.Session.Game.Player(2).Rack, rack);
    }
    EXPECT_EQ(peer->program.Session.Game.Player(2).ConsecutivePasses, 1);
    EXPECT_EQ(peer->program.Session.Game.CurrentSeat, 1);
  }
  EXPECT_FALSE(bartek.program.Session.Game.WaitingForHost);
  ExpectSameGame(ala, bartek);
  ExpectSameGame(ala, celina);
  // Only the player whose move it was reads why, beside the state and on "Informacje";
  // every record tab holds the record alone.
  EXPECT_TRUE(bartek.Game().GameInfo->toPlainText().endsWith(": pas"))
      << bartek.Game().GameInfo->toPlainText().toStdString();
  EXPECT_TRUE(bartek.Game().InfoWords->text().startsWith(report));
  EXPECT_TRUE(bartek.Game().Messages->toPlainText().contains(report)) << bartek.Game().Messages->toPlainText().toStdString();
  for (TPeer* peer : {&ala, &celina}) {
    EXPECT_TRUE(peer->Game().GameInfo->toPlainText().endsWith(": pas"));
    EXPECT_EQ(peer->Game().InfoWords->text(), "");
  }
}

TEST_F(NetworkGameTest, AClientWaitsForTheVerdictAndSendsOneProposalATurn) {
  Meet({2, 3, 0, 0});
  Start();
  if (ala.program.Session.Game.CurrentSeat == 1) {
    const std::size_t before = ala.program.Session.Record.Lines.size();
    Pass(ala);
    ASSERT_TRUE(MoveArrived(before, {&bartek, &celina}));
  }
  std::vector<TWireBytes> fromBartek;
  QObject::connect(&ala.Session(), &TNetSession::MessageArrived, &ala.Session(),
                   [&](qint32 sender, const TWireBytes& bytes) {
                     if (sender != kHostPlayerId + 1) return;
                     fromBartek.push_back(bytes);
                   });
  const std::size_t before = ala.program.Session.Record.Lines.size();
  TMoveRecord exchange{};
  ResetMoveRecord(exchange, bartek.program.Session.Game, 2);
  exchange.Slots[0] = {kSlotExchange, 0, 0};
  SubmitMove(bartek, exchange);
  // The host has not answered yet: the state line says so and OK, a second press and
  // Enter send nothing more.
  EXPECT_EQ(bartek.Game().InfoState->text(), UiText("Oczekiwanie na odpowied\x9F z serwera"));
  EXPECT_FALSE(bartek.Game().Bt_EndTurn->isEnabled());
  bartek.Game().Bt_EndTurnClick();
  QTest::keyClick(&bartek.Game(), Qt::Key_Return);
  bartek.Session().SendToAll(EncodeNetText({TTextKind::ntChat, "koniec"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return LogHas(ala, "<Bartek> koniec"); }, kGuard));
  EXPECT_EQ(fromBartek.size(), 2u) << "one proposal and the chat";
  ASSERT_TRUE(MoveArrived(before, {&bartek, &celina}));
  EXPECT_EQ(ala.program.Session.Record.Lines.size(), before + 1);
  EXPECT_FALSE(bartek.program.Session.Game.WaitingForHost);
  EXPECT_EQ(bartek.Game().InfoState->text(), "-");
  ExpectSameGame(ala, bartek);
}

TEST_F(NetworkGameTest, ASeatWhosePlayerLeftPassesAndTheOtherSeatsKeepTheirPlayers) {
  Meet({2, 3, 1, 4});  // Ala, Bartek, the computer, Celina
  Start();
  ShortGrace();
  bartek.Game().Bt_ExitClick();  // "Wyjdź", answered Yes: he leaves the session
  EXPECT_FALSE(bartek.Session().IsOpen());
  EXPECT_EQ(bartek.Menu().InfoGame->text(), "Gra lokalna");
  ASSERT_TRUE(QTest::qWaitFor([&] { return LogHas(ala, UiText("*Bartek opu\x9C" "ci\xB3 gr\xEA*")); },
                              kGuard));
  TPeer darek;  // has no seat in the running game: turned away
  EXPECT_EQ(JoinRefusal(darek, ala.Session().ListeningPort(), "Darek"),
            UiText("Po\xB3\xB9" "czenie odrzucone: gra trwa, a gracz o tej nazwie nie ma w niej miejsca"));

  for (int moves = 0; moves < 300 && !ala.program.Session.Game.GameOver; ++moves) {
    const std::size_t before = ala.program.Session.Record.Lines.size();
    const int seat = ala.program.Session.Game.CurrentSeat;
    if (seat == 1) Pass(ala);
    if (seat == 4) Pass(celina);
    ASSERT_TRUE(MoveArrived(before, {&celina})) << "move " << moves << " seat " << seat;
    ExpectSameGame(ala, celina);
    if (HasFailure()) return;
  }
  ASSERT_TRUE(ala.program.Session.Game.GameOver);
  EXPECT_TRUE(LogHas(ala, "Gracz 2 pasuje"));
  EXPECT_TRUE(LogHas(celina, "Gracz 2 pasuje"));
  EXPECT_EQ(ala.program.Session.Store.Settings.PlayerController, (std::array<std::uint8_t, 4>{2, 3, 1, 4}));
  for (TPeer* peer : {&ala, &celina}) {
    EXPECT_EQ(peer->Game().PanelPlayer[1].InfoName->text(), "Bartek");
    EXPECT_EQ(peer->Game().PanelPlayer[3].InfoName->text(), "Celina");
  }
  EXPECT_FALSE(darek.Game().isVisible());
  EXPECT_FALSE(darek.Session().IsOpen());
  EXPECT_FALSE(LogHas(ala, UiText("*Darek wszed\xB3 do gry*")));
}

TEST_F(NetworkGameTest, TheHostsVanishingEndsAClientsGame) {
  Meet({2, 3, 0, 0});
  Start();
  ala.Session().Close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !bartek.Game().isVisible(); }, kGuard));
  EXPECT_TRUE(LogHas(bartek, UiText("*Utracono po\xB3\xB9" "cznie*")));
  EXPECT_TRUE(LogHas(bartek, UiText("*Gra zako\xF1" "czona*")));
  EXPECT_TRUE(bartek.Menu().isVisible());
  ASSERT_TRUE(QTest::qWaitFor([&] { return bartek.Menu().InfoGame->text() == "Gra lokalna"; }, kGuard));
}

// A proposal as a client's program would send it.
TWireBytes Proposal(const TMoveRecord& record) {
  return EncodeNetMove({TMoveKind::mvProposal, record, 0, {}});
}

TEST_F(NetworkGameTest, MovesAndOrdersFromTheWrongPeerOrOutOfShapeChangeNothing) {
  Meet({2, 3, 0, 0});  // Celina watches
  Start();
  if (ala.program.Session.Game.CurrentSeat == 1) {
    const std::size_t before = ala.program.Session.Record.Lines.size();
    Pass(ala);
    ASSERT_TRUE(MoveArrived(before, {&bartek, &celina}));
  }
  const TGameState game = ala.program.Session.Game;
  const auto lines = ala.program.Session.Record.Lines;
  TMoveRecord pass{};
  ResetMoveRecord(pass, game, 2);

  // Celina proposes for Bartek's seat; Bartek for Ala's seat.
  celina.Session().SendToAll(Proposal(pass));
  TMoveRecord other{};
  ResetMoveRecord(other, game, 1);
  bartek.Session().SendToAll(Proposal(other));
  // Bartek's own seat, out of shape.
  struct TBadShape {
    const char* What;
    void (*Spoil)(TMoveRecord&);
  };
  const TBadShape shapes[] = {
      {"off the board", [](TMoveRecord& m) { m.Slots[0] = {kSlotOnBoard, 15, 7}; }},
      {"two tiles on one field",
       [](TMoveRecord& m) {
         m.Slots[0] = {kSlotOnBoard, 7, 7};
         m.Slots[1] = {kSlotOnBoard, 7, 7};
       }},
      {"rack place twice", [](TMoveRecord& m) { m.Slots[1].X = m.Slots[0].X; }},
      {"no such state", [](TMoveRecord& m) { m.Slots[2].State = 7; }},
      {"a tile that is not there", [](TMoveRecord& m) { m.Slots[3].State = kSlotEmpty; }},
  };
  for (const TBadShape& shape : shapes) {
    TMoveRecord bad = pass;
    shape.Spoil(bad);
    bartek.Session().SendToAll(Proposal(bad));
  }
  TWireBytes cut = Proposal(pass);
  cut.pop_back();
  bartek.Session().SendToAll(cut);
  // Orders that only the host may give, from a client.
  bartek.Session().SendToAll(EncodeNetControl({TControlCode::ctEnd, 0}));
  bartek.Session().SendToAll(EncodeNetMove({TMoveKind::mvApplied, pass, 0, "udawany"}));
  bartek.Session().SendToAll(EncodeNetText({TTextKind::ntPass, "Gracz 2 pasuje udawany"}));
  // One sender's messages arrive in order: once the chat is there, all went before.
  bartek.Session().SendToAll(EncodeNetText({TTextKind::ntChat, "koniec"}));
  celina.Session().SendToAll(EncodeNetText({TTextKind::ntChat, "koniec"}));
  for (TPeer* peer : {&ala, &celina}) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return LogHas(*peer, "<Bartek> koniec"); }, kGuard));
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return LogHas(ala, "<Celina> koniec"); }, kGuard));

  ExpectSameState(ala.program.Session.Game, game);
  ExpectSameGame(ala, celina);
  for (TPeer* peer : {&ala, &celina}) {
    EXPECT_EQ(peer->program.Session.Record.Lines, lines);
    EXPECT_TRUE(peer->Game().isVisible());
    EXPECT_FALSE(LogHas(*peer, "udawany"));
  }
  // The seat's own player, in shape, is heard.
  bartek.Session().SendToAll(Proposal(pass));
  ASSERT_TRUE(MoveArrived(lines.size(), {&bartek, &celina}));
  EXPECT_EQ(ala.program.Session.Game.CurrentSeat, 1);
}

TEST_F(NetworkGameTest, APlayerWhoDroppedGetsHisSeatBackAndTheGameEndsAlikeEverywhere) {
  Meet({2, 3, 1, 0});  // Ala, Bartek, the host's computer; Celina watches
  Start();
  for (int turn = 0; turn < 3; ++turn) ASSERT_TRUE(PlayTurn(&bartek, {&bartek, &celina}));
  ShortGrace();
  BartekVanishes();
  // While he is away his seat waits for him, and passes when its time is out.
  const auto passes = [&] { return ala.Menu().Messages->toPlainText().count("Gracz 2 pasuje"); };
  const auto passesBefore = passes();
  while (ala.program.Session.Game.CurrentSeat != 2) ASSERT_TRUE(PlayTurn(nullptr, {&celina}));
  const std::size_t waiting = ala.program.Session.Record.Lines.size();
  QCoreApplication::processEvents();  // the turn's boundary is over: no pass yet
  EXPECT_EQ(ala.program.Session.Record.Lines.size(), waiting);
  EXPECT_EQ(passes(), passesBefore);
  while (passes() == passesBefore) ASSERT_TRUE(PlayTurn(nullptr, {&celina}));

  TPeer back;  // his program started again: the seat is his once the host lets him in
  JoinFromAnotherProgram(back, ala, "Bartek");
  EXPECT_EQ(back.Session().LocalPlayerName(), "Bartek");
  ASSERT_TRUE(QTest::qWaitFor([&] {
    return back.Game().isVisible() && back.program.Session.Record.Lines == ala.program.Session.Record.Lines;
  }, kGuard));
  EXPECT_TRUE(LogHas(ala, UiText("*Bartek wr\xF3" "ci\xB3 do gry*")));
  EXPECT_TRUE(LogHas(back, UiText("*Powr\xF3t do gry*")));
  EXPECT_EQ(back.Game().InfoGame->text(), "Bartek");
  EXPECT_EQ(back.Game().PanelPlayer[0].InfoName->text(), ala.Game().PanelPlayer[0].InfoName->text());
  EXPECT_EQ(back.Game().GameInfo->toPlainText(), ala.Game().GameInfo->toPlainText());
  ExpectSameGame(ala, back);

  bool bartekMoved = false;
  for (int moves = 0; moves < 300 && !ala.program.Session.Game.GameOver; ++moves) {
    bartekMoved = bartekMoved || ala.program.Session.Game.CurrentSeat == 2;
    ASSERT_TRUE(PlayTurn(&back, {&back, &celina})) << "move " << moves;
    ExpectSameGame(ala, back);
    ExpectSameGame(ala, celina);
    if (HasFailure()) return;
  }
  ASSERT_TRUE(ala.program.Session.Game.GameOver);
  EXPECT_TRUE(bartekMoved);
  ASSERT_TRUE(QTest::qWaitFor([&] { return back.windows.End->isVisible(); }, kGuard));
  for (const auto column : {&TFormEnd::InfoWinner, &TFormEnd::InfoName, &TFormEnd::InfoPoints,
                            &TFormEnd::InfoAdjustment}) {
    EXPECT_EQ((back.windows.End.get()->*column)->text(), (ala.windows.End.get()->*column)->text());
  }
  EXPECT_TRUE(LogHas(back, "Koniec gry"));
}

TEST_F(NetworkGameTest, WhileAGameRunsOnlyTheGonePlayerOfASeatMayJoin) {
  Meet({2, 3, 1, 0});
  Start();
  const std::uint16_t port = ala.Session().ListeningPort();
  const QString taken = UiText("Po\xB3\xB9" "czenie odrzucone: gracz o tej nazwie jest ju\xBF w grze");
  const QString noSeat =
      UiText("Po\xB3\xB9" "czenie odrzucone: gra trwa, a gracz o tej nazwie nie ma w niej miejsca");
  TPeer other;
  EXPECT_EQ(JoinRefusal(other, port, "Bartek"), taken);  // he is still playing
  EXPECT_EQ(JoinRefusal(other, port, "Celina"), taken);  // watching, no seat
  EXPECT_EQ(JoinRefusal(other, port, "Ala"), taken);
  EXPECT_EQ(JoinRefusal(other, port, "Darek"), noSeat);
  EXPECT_EQ(JoinRefusal(other, port, "Komputer"), noSeat);
  BartekVanishes();
  EXPECT_EQ(JoinRefusal(other, port, "Darek"), noSeat);
  JoinFromAnotherProgram(other, ala, "Bartek");
  EXPECT_EQ(ala.Session().Players().size(), 3u);
  EXPECT_EQ(other.Session().LocalPlayerName(), "Bartek");
}

}  // namespace
}  // namespace kem
