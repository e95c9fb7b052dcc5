/*
 * Ties the rules of the game to the timers, the computer player, the network and the watchers. An
 * operation builds a TGameContext over the session's state and hands it to the rules; the context
 * also carries the session, through which the rules open the game, start the computer or report a
 * finished move. These calls are passed on to the watchers as events. The computer's result
 * arrives through the event queue, so its move is made on the session's own thread.
 */
#include "session/game_session.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "net/net_messages.h"
#include "net/peer_text.h"
#include "net/session_view.h"
#include "rules/game_clock.h"
#include "rules/game_setup.h"
#include "rules/take_back.h"
#include "rules/turn_cycle.h"
#include "savegame/saved_game.h"
#include "text/cp1250.h"

namespace kem {

// Uses the given graph source, which several sessions may share. Without one it makes its own,
// which also reports in the log how long a graph took to build.
TGameSession::TGameSession(std::shared_ptr<TWordGraphSource> graphs)
    : Timer(new QTimer(this)),
      DeferredTimer(new QTimer(this)),
      PaceTimer(new QTimer(this)),
      computer_(
          [this](const TComputerMoveDone& done) {
            // Called on the computer's thread, so the result is copied into a queued call and
            // handled on the session's thread.
            QMetaObject::invokeMethod(this, [this, done] { ComputerEnded(done); }, Qt::QueuedConnection);
          },
          graphs ? std::move(graphs)
                 : std::make_shared<TWordGraphSource>(TWordGraphSource::MakeFromCache, [this](double seconds) {
                     QMetaObject::invokeMethod(
                         this, [this, seconds] { log_.AddMessage(GraphBuiltText(seconds), MessageColor::Blue); },
                         Qt::QueuedConnection);
                   })) {
  Timer->setInterval(1000);
  connect(Timer, &QTimer::timeout, this, [this] {
    TGameContext ctx = Context();
    GameTick(ctx, true);
    DepartedSeatTick();
  });
  DeferredTimer->setInterval(1000);
  connect(DeferredTimer, &QTimer::timeout, this, &TGameSession::DeferredWork);
  // One shot for one computer move, a second after it was asked for.
  PaceTimer->setSingleShot(true);
  PaceTimer->setInterval(1000);
  connect(PaceTimer, &QTimer::timeout, this, [this] { computer_.Start(Game, Store.Settings, Words); });
  ConnectNet();
  ConnectReturns();
}

TGameSession::~TGameSession() = default;

// Keeps a plain pointer, so a watcher must call Unwatch before it is destroyed.
void TGameSession::Watch(TSessionWatcher& watcher) { watchers_.push_back(&watcher); }

void TGameSession::Unwatch(TSessionWatcher& watcher) { std::erase(watchers_, &watcher); }

void TGameSession::TWatchersLog::AddMessage(std::string_view text, MessageColor color) {
  for (TSessionWatcher* watcher : session_.watchers_) watcher->MessageLine(text, color, TMessageWeight::Line);
}

void TGameSession::Tell(const TSessionEvent& event) {
  // Walks the live list, so a watcher must not call Watch or Unwatch while it handles an event.
  for (TSessionWatcher* watcher : watchers_) watcher->StateChanged(event);
}

void TGameSession::Ask(const TSessionQuestion& question) {
  for (TSessionWatcher* watcher : watchers_) watcher->Question(question);
}

// Dereferences Words, so a dictionary has to be in place before any operation that builds a
// context.
TGameContext TGameSession::Context() {
  return {Game, Record, Store.Settings, GameSeatLists(), *Words, Role, log_, *this};
}

void TGameSession::UpdateRole() { Role = SessionRole(Net); }

void TGameSession::ClampSeats(int choiceCount) {
  // The seats of an open game stay as they are. Otherwise a controller outside the choices is
  // cleared: with 6 choices, 5 stays and 6 becomes none.
  if (gameOpen_) return;
  for (std::uint8_t& controller : Store.Settings.PlayerController) {
    if (controller >= choiceCount) controller = kControllerNone;
  }
}

std::uint32_t TGameSession::NewSeed() {
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch();
  // Keeps the low 32 bits of the microseconds, which come round again after about 71 minutes.
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(ticks).count());
}

void TGameSession::StartNewGame(std::uint32_t seed) {
  // The seats are read from the network afresh for each game; without an open session the lists
  // stay as they are. What was noted about returning and departed players in the last game is
  // cleared next.
  if (Net.IsOpen()) GameSeats = SessionSeatLists(Net);
  return_ = {};
  departedSeconds_ = 0;
  TGameContext ctx = Context();
  if (StartGame(ctx, seed) && Role == NetRole::Host) DealToClients();
}

void TGameSession::StopGameWithNotice() {
  TGameContext ctx = Context();
  StopGame(ctx, true);
}

void TGameSession::StopNetworkGame() {
  if (!gameOpen_) return;
  // Withdrawn first, so that no question about a blank outlives its game.
  CancelBlankDialog();
  TGameContext ctx = Context();
  StopGame(ctx, false);
}

void TGameSession::SubmitLocalMove(bool askBlanks) {
  TGameContext ctx = Context();
  // The prefix selects the function of the rules; the bare name would find this method.
  kem::SubmitLocalMove(ctx, askBlanks);
}

bool TGameSession::TogglePause() {
  TGameContext ctx = Context();
  return kem::TogglePause(ctx);
}

// gameOpen_ is tested first, so no context is built while there may be no words.
bool TGameSession::CanTakeBack() { return gameOpen_ && TakeBackPoint(Context()).has_value(); }

void TGameSession::TakeBack() {
  TGameContext ctx = Context();
  const auto point = TakeBackPoint(ctx);
  if (!gameOpen_ || !point) return;
  // Reached only when there is a point to go back to, so a refused call disturbs nothing. The
  // search, the blank question and the dragged tile belong to the position being undone and end
  // before it changes. The search is disowned, not terminated, since terminating would still play
  // its move.
  DisownComputer();
  CancelBlankDialog();
  EndTileDrag();
  TakeBackTo(ctx, *point);
}

TDictionaryChoice TGameSession::DictionaryChoice(const std::string& dictionary) const {
  return TDictionaryChoice{.Dictionary = dictionary,
                           .AlwaysLoadDictionary = Store.Settings.AlwaysLoadDictionary,
                           .ExeFolder = ExeFolder,
                           .NetworkClient = Role == NetRole::Client,
                           .DataFolder = Folders.Data,
                           .SystemFolder = SystemListFolder,
                           .CacheFolder = Folders.Cache};
}

bool TGameSession::PrepareDictionary() {
  const std::string dictionary = Store.Settings.Dictionary.Get();
  const TDictionaryChoice choice = DictionaryChoice(dictionary);
  // A search of the last game may still read the old store; a reload replaces it.
  if (!kem::PrepareDictionary(choice, Words, *this)) return false;
  computer_.PrepareWords(Words);  // the graph is made while the game opens
  return true;
}

void TGameSession::Resume(const TSavedGame& saved, bool paused) {
  TGameContext ctx = Context();
  ResumeGame(ctx, saved, paused);
}

void TGameSession::Autosave() {
  if (AutosaveFile.empty() || Role == NetRole::Client) return;
  // The file of a finished game is removed, so the next start does not resume it.
  if (Game.GameOver) {
    std::error_code ignored;
    std::filesystem::remove(AutosaveFile, ignored);
    return;
  }
  const bool saved = MakeUserFolder(AutosaveFile.parent_path()) && WriteGameFile(AutosaveFile, CaptureGame(Context()));
  // Told once for a run of failures: two failed saves in a row give one message, and a success in
  // between lets the next failure be told again.
  if (!saved && !autosaveFailed_) {
    log_.AddMessage("Nie uda\xB3o si\xEA zapisa\xE6 gry w " + Utf8ToCp1250(AutosaveFile.string()), MessageColor::Maroon);
  }
  autosaveFailed_ = !saved;
}

void TGameSession::ForgetAutosave() {
  if (AutosaveFile.empty() || Role == NetRole::Client) return;
  std::error_code ignored;
  std::filesystem::remove(AutosaveFile, ignored);
}

void TGameSession::RedrawBoard() { Tell({TSessionChange::Board}); }
void TGameSession::UpdatePlayerPanels() { Tell({TSessionChange::Panels}); }
void TGameSession::RecordCleared() { Tell({TSessionChange::RecordCleared}); }
void TGameSession::RecordLineAdded(std::string_view line) { Tell({TSessionChange::RecordLine, line}); }
void TGameSession::StartNewWordsFlash() { Tell({TSessionChange::NewWords}); }
void TGameSession::EndTileDrag() { Tell({TSessionChange::TileDragEnded}); }
void TGameSession::ResetOkButton() { Tell({TSessionChange::OkNormal}); }
void TGameSession::FlashOkButton() { Tell({TSessionChange::OkFlash}); }
void TGameSession::AskBlankLetter(int slot) { Ask({TSessionQuestion::Kind::BlankLetter, slot}); }
void TGameSession::CancelBlankDialog() { Ask({TSessionQuestion::Kind::Withdrawn, 0}); }
void TGameSession::RepaintMenu() { Tell({TSessionChange::Repaint}); }

void TGameSession::ShowResults() {
  for (TSessionWatcher* watcher : watchers_) watcher->GameEnded();
}

void TGameSession::OpenGameWindow(const TGameWindowStart& start) {
  // A search left from the previous game must not play into the new one. The flag is set before
  // the watchers are told, so they already see an open game.
  DisownComputer();
  gameOpen_ = true;
  Tell({TSessionChange::GameOpened, {}, 0, &start});
}

void TGameSession::CloseGameWindow() {
  DisownComputer();
  gameOpen_ = false;
  Timer->stop();
  Tell({TSessionChange::GameClosed});
}

void TGameSession::ShowMessage(std::string_view text) {
  for (TSessionWatcher* watcher : watchers_) watcher->MessageLine(text, MessageColor::Blue, TMessageWeight::Box);
}

void TGameSession::MoveRefused(int seat, std::string_view reason) {
  Tell({TSessionChange::MoveRefused, reason, seat});
}

void TGameSession::MoveFinished() {
  // Reported after each move and then saved, so the file follows the game move by move.
  Tell({TSessionChange::MoveFinished});
  Autosave();
}

// The role first: what follows reads it.
void TGameSession::RefreshMenu() {
  UpdateRole();
  Tell({TSessionChange::Settings});
}

void TGameSession::StartComputer(int) {
  // The delay applies only when computers hold all seats in play; with a person at the table the
  // search starts at once.
  if (Options.ComputerPace && ComputersOnly()) return PaceTimer->start();
  computer_.Start(Game, Store.Settings, Words);
}

// A search still to be paced starts and ends at once, with the move it has.
void TGameSession::TerminateComputer() {
  // Stopping the timer alone would leave the seat without a move, so the waiting search is started
  // before it is ended.
  if (PaceTimer->isActive() || paceHeld_) {
    PaceTimer->stop();
    paceHeld_ = false;
    computer_.Start(Game, Store.Settings, Words);
  }
  computer_.Terminate();
}

void TGameSession::SuspendComputer() {
  computer_.Suspend();
  if (!PaceTimer->isActive()) return;
  PaceTimer->stop();
  // Remembers that a search was still waiting for its second, so ResumeComputer knows to start the
  // timer again.
  paceHeld_ = true;
}

void TGameSession::ResumeComputer() {
  computer_.Resume();
  // Takes the flag and clears it in one step; the wait begins again with a full second.
  if (std::exchange(paceHeld_, false)) PaceTimer->start();
}

void TGameSession::DisownComputer() {
  // Drops a waiting search as well as a running one, including one held by SuspendComputer, so
  // that a later resume starts nothing.
  PaceTimer->stop();
  paceHeld_ = false;
  computer_.Disown();
}

bool TGameSession::ComputersOnly() const {
  for (int seat = 1; seat <= kSeats; ++seat) {
    // Seats count from 1, and those not in play are skipped; with no seat in play the answer is
    // true.
    if (SeatInPlay(Store.Settings, seat) && !ComputerSeat(Store.Settings, seat)) return false;
  }
  return true;
}

// On this thread, queued by the computer's thread as its last act.
void TGameSession::ComputerEnded(const TComputerMoveDone& done) {
  // The result waited in the queue, and its search may have been disowned meanwhile; then it is
  // dropped and the game stays untouched.
  if (!computer_.Ended(done)) return;
  TGameContext ctx = Context();
  ComputerMoveDone(ctx, done.ComputerMove);
}

void TGameSession::SendChat(const std::string& line) {
  // Filtered once, so the others and the local log get the same text. Without an open session the
  // line goes to the log alone, with no name in front.
  const std::string text = PrintableText(line);
  if (Net.IsOpen()) {
    Net.SendToAll(EncodeNetText({TTextKind::ntChat, text}));
    log_.AddMessage("<" + Net.LocalPlayerName() + "> " + text, MessageColor::DarkGray);
    return;
  }
  log_.AddMessage(text, MessageColor::DarkGray);
}

}  // namespace kem
