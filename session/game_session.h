// TGameSession: one table, run without windows. It owns what a table is (the
// settings in force, seats, game state, record, words, the computer's thread, the
// game clock, the network role and session, the autosave), runs the turn cycle and
// the host's referee, and tells its watchers what happened. Windows, a server or a
// test drive it through its commands and read its state.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ai/computer_player.h"
#include "dictionary/dictionary_host.h"
#include "dictionary/prepare_dictionary.h"
#include "net/net_session.h"
#include "net/session_seats.h"
#include "rules/game_host.h"
#include "rules/game_record.h"
#include "rules/game_state.h"
#include "rules/seats.h"
#include "savegame/game_file.h"
#include "session/seat_returns.h"
#include "session/session_watcher.h"
#include "session/user_options.h"
#include "settings/settings_record.h"
#include "settings/user_folders.h"

namespace kem {

class TGameSession : public QObject, private TGameHost, private TDictionaryHost {
  Q_OBJECT

 public:
  // Tables of one process may share `graphs`, so that a word list's graph is made once;
  // by default the session has its own, and tells its watchers when it was built.
  explicit TGameSession(std::shared_ptr<TWordGraphSource> graphs = nullptr);
  ~TGameSession() override;
  TGameSession(const TGameSession&) = delete;
  TGameSession& operator=(const TGameSession&) = delete;

  // Watchers are told in the order they were added; each must outlive the session
  // or be removed first.
  void Watch(TSessionWatcher& watcher);
  void Unwatch(TSessionWatcher& watcher);

  std::string ExeFolder;  // ends in '/'
  // The user's folders; empty ones (as in tests) keep everything beside the program.
  TUserFolders Folders;
  TUserOptions Options;        // from the config folder, read at start-up
  std::string SettingsFolder;  // where "kem.dat" lives, ends in '/'
  // What an installed program makes its game list from on the first start: the
  // word list, filtered with the morphological dictionary when that is installed.
  std::filesystem::path WordListSource = "/usr/share/dict/polish";
  std::filesystem::path MorphDictionary = "/usr/share/java/morfologik-polish.jar";
  // Where the package keeps the game list it made for every user; empty: none.
  std::filesystem::path SystemListFolder = "/var/lib/kem";
  TSettingsStore Store;
  TLocalSeatLists Seats{Store.PlayerNames};
  TGameState Game;
  TGameRecord Record;
  // Shared with the computer's search; a reload puts a new store here instead of
  // changing the one a search may still read.
  std::shared_ptr<const TWordStore> Words = std::make_shared<const TWordStore>();
  NetRole Role = NetRole::None;
  // Without a move limit, how long the seat on turn waits for its gone player before
  // it passes (with one, it waits for its move time).
  int DepartedGraceSeconds = 120;
  // The game in play after every move; empty: none kept.
  std::filesystem::path AutosaveFile;
  TNetSession Net;
  // The seat lists a network game started with; the game's seats stay with them.
  TSessionSeatLists GameSeats;

  // The lists the game reads its seats from: a network game's own, else the local ones.
  const TSeatLists& GameSeatLists() const {
    return Role == NetRole::None ? static_cast<const TSeatLists&>(Seats) : GameSeats;
  }
  // The rules' view of the table.
  TGameContext Context();
  // The table as a host's list of tables shows it.
  TTableInfo TableInfo() const;
  // Lines to every watcher.
  TMessageLog& Log() override { return log_; }

  // A game is set up and not yet left (its window would be shown).
  bool GameOpen() const { return gameOpen_; }
  // Host when this peer opened the network session, Client in another's, None
  // without one: read afresh from the network session.
  void UpdateRole();
  // The seats that point past the choices the seat lists offer now go to "Brak",
  // unless a game runs (it keeps its seats whoever leaves).
  void ClampSeats(int choiceCount);
  // The settings to every client (host).
  void SendSettings();
  // Before another session opens: a disconnect asked for by this one must not reach it.
  void CancelDeferredWork();

  // "Start": a game dealt from `seed` (a host sends it to its clients).
  void StartNewGame(std::uint32_t seed);
  // A seed from the clock, for a game started here.
  static std::uint32_t NewSeed();
  // Leaves the game: a host ends it for its clients, a client leaves the session.
  void StopGameWithNotice();
  // OK (`askBlanks`: an unnamed laid blank is asked for first) or the clock.
  void SubmitLocalMove(bool askBlanks);
  // True when the game is paused afterwards.
  bool TogglePause();
  // "Cofnij ruch": the person's last move and the computer's answers after it.
  bool CanTakeBack();
  void TakeBack();
  // After every move at this computer or at a host, and when a server stops: the game
  // to the autosave file; an ended game removes it. A failure is told once in the log.
  void Autosave();
  // The player ended the game on purpose: nothing is left to offer at the next start.
  void ForgetAutosave();
  // Keeps or loads the dictionary the settings name; false: no game can use it.
  bool PrepareDictionary() override;
  // Where the list named `dictionary` (Windows-1250) is sought, and its caches kept.
  // The choice views `dictionary`, which must outlive it.
  TDictionaryChoice DictionaryChoice(const std::string& dictionary) const;
  // A saved game in play at this computer, with its seats and dictionary made ready
  // by the caller; paused when asked.
  void Resume(const TSavedGame& saved, bool paused);
  // Host (`Net` open as host): a kept network game in play again, its dictionary
  // loaded here. A seat played at this computer goes to the host's player when
  // `localSeatsHere`; every other person's seat waits for its player, and one already
  // in the session gets theirs at once. False when the game cannot go on.
  bool ResumeHosted(const TSavedGame& saved, bool localSeatsHere);
  // One line of chat (Windows-1250) to every other player, and to the log; anything
  // that is not plain text on one line is dropped from it.
  void SendChat(const std::string& line);
  // A disconnect asked for (the host needs another version) waits for the event to end.
  bool DisconnectPending() const { return pendingDisconnect_; }
  // The deferred timer's tick: the disconnect asked for, then the settings shown again.
  void DeferredWork();

  QTimer* Timer;          // the game clock's one-second tick
  QTimer* DeferredTimer;  // a refresh, or a disconnect asked for, once the event is over
  // The pause before a computer's move when only computers play (Options.ComputerPace),
  // so that the game can be watched; tests shorten it.
  QTimer* PaceTimer;

  // The word graphs the computer plays with, shared with the hints and the review.
  const std::shared_ptr<TWordGraphSource>& WordGraphs() const { return computer_.GraphSource(); }
  std::shared_ptr<const TWordGraph> GraphForWords() { return computer_.GraphFor(Words); }
  bool GameTimerRunning() const override { return Timer->isActive(); }
  // Searching, or waiting out the pace of a game of computers only.
  bool ComputerRunning() const override { return computer_.Running() || PaceTimer->isActive() || paceHeld_; }

 private:
  // TGameHost: the rules' requests, as events for the watchers or done here.
  void RedrawBoard() override;
  void UpdatePlayerPanels() override;
  void RecordCleared() override;
  void RecordLineAdded(std::string_view line) override;
  void StartNewWordsFlash() override;
  void EndTileDrag() override;
  void ResetOkButton() override;
  void FlashOkButton() override;
  void AskBlankLetter(int slot) override;
  void CancelBlankDialog() override;
  void ShowResults() override;
  void OpenGameWindow(const TGameWindowStart& start) override;
  void CloseGameWindow() override;
  void ShowMessage(std::string_view text) override;
  void MoveRefused(int seat, std::string_view reason) override;
  void MoveFinished() override;
  void RefreshMenu() override;
  void StartGameTimer() override { Timer->start(); }
  void StopGameTimer() override { Timer->stop(); }
  void StartComputer(int seat) override;
  void TerminateComputer() override;
  void SuspendComputer() override;
  void ResumeComputer() override;
  void SendMoveProposal(const TMoveRecord& record, std::int32_t gameClock) override;
  void SendMoveApplied(const TMoveRecord& record, std::int32_t gameClock,
                       std::string_view line) override;
  void SendReport(ReportKind kind, std::string_view text) override;
  void SendStart(std::uint32_t seed) override;
  void SendEnd() override;
  void LeaveSession() override;
  // TDictionaryHost.
  void RepaintMenu() override;

  void Tell(const TSessionEvent& event);
  // Leaves the game without telling the peers, its questions withdrawn first.
  void StopNetworkGame();
  void Ask(const TSessionQuestion& question);
  void ComputerEnded(const TComputerMoveDone& done);
  // The computer's search ends unheard, and a paced one does not start.
  void DisownComputer();
  bool ComputersOnly() const;

  // The network session's events (session_network.cpp).
  void ConnectNet();
  void PlayerJoined(std::int32_t id, const std::string& name);
  void PlayerLeft(std::int32_t id, const std::string& name);
  void SessionLost();
  void SessionTrouble(TSessionTrouble trouble, const std::string& playerName);
  void MessageArrived(std::int32_t senderId, const TWireBytes& message);
  void ReceiveMove(std::int32_t senderId, std::span<const std::uint8_t> message);
  void ReceiveText(std::int32_t senderId, std::span<const std::uint8_t> message);
  void ReceiveSettings(std::span<const std::uint8_t> message);
  void ReceiveControl(std::span<const std::uint8_t> message);
  void RefreshSoon();
  // Host: the seat on turn whose player has left passes when its time is out.
  bool DepartedSeatOnTurn() const;
  void DepartedSeatTick();
  void PassForDepartedSeat();

  // Players coming back into a running network game (session_returns.cpp).
  void ConnectReturns();
  bool GameRunsHere() const;
  void TurnBoundaryLater();
  void HandSeatsBack();
  void SendSnapshots();
  void SendSnapshot(std::int32_t id);
  // Host, after the deal: every client follows the game by snapshots from the start.
  void DealToClients();
  void FollowRecord(const std::vector<std::string>& lines, std::uint8_t firstSeat);
  void ReceiveSnapshot(std::span<const std::uint8_t> message);
  void ApplySnapshot(const TGameSnapshot& snapshot);

  class TWatchersLog final : public TMessageLog {
   public:
    explicit TWatchersLog(TGameSession& session) : session_(session) {}
    void AddMessage(std::string_view text, MessageColor color) override;

   private:
    TGameSession& session_;
  };

  std::vector<TSessionWatcher*> watchers_;
  TWatchersLog log_{*this};
  bool pendingDisconnect_ = false;
  bool refreshQueued_ = false;
  bool gameOpen_ = false;
  bool autosaveFailed_ = false;
  bool paceHeld_ = false;  // the pace was cut by a pause and goes on at its end
  TGameReturn return_;
  int departedSeconds_ = 0;  // how long the seat on turn has waited for its gone player
  // Last: its destructor stops and waits for the searches, whose end notifications
  // are queued to this object.
  TComputerPlayer computer_;
};

}  // namespace kem
