#include "app/game_statistics.h"

#include <QDateTime>

#include "savegame/saved_game.h"
#include "stats/pending_games.h"

namespace kem {
namespace {

std::string OutcomeText(TRecordOutcome outcome) {
  switch (outcome) {
    case TRecordOutcome::Recorded: return {};
    case TRecordOutcome::Pending:
      return "Baza gier jest zaj\xEAta; gra zostanie w niej zapisana przy nast\xEApnym uruchomieniu.";
    case TRecordOutcome::Lost: return "Nie uda\xB3o si\xEA zapisa\xE6 gry w bazie gier.";
  }
  return {};
}

}  // namespace

TGameStatistics::TGameStatistics(TGameSession& session, std::filesystem::path databaseFile)
    : session_(session), file_(std::move(databaseFile)) {
  writer_.setMaxThreadCount(1);
  session_.Watch(*this);
  // Opening the database writes the games an earlier run left waiting; without any,
  // the database is first made at the end of a game.
  if (!file_.empty() && !PendingFiles(PendingFolder(file_)).empty()) {
    Write([](TGameDatabase&) { return TRecordOutcome::Recorded; });
  }
}

TGameStatistics::~TGameStatistics() {
  session_.Unwatch(*this);
  writer_.waitForDone();
}

void TGameStatistics::StateChanged(const TSessionEvent& event) {
  if (event.Change == TSessionChange::GameOpened) GameOpened();
  if (event.Change == TSessionChange::MoveFinished) NoteMoves();
}

// A game loaded or joined after its end is no game played here.
void TGameStatistics::GameOpened() {
  notes_.clear();
  notedLines_ = 0;
  turnStart_ = std::chrono::steady_clock::now();
  hints_ = session_.Record.HintsUsed;
  inPlay_ = !session_.Game.GameOver;
}

// The last move took the time since the one before; moves taken back lose their
// notes, and moves made before the game came here (a loaded game) have none. The
// last move of a game is noted at the results, which come before its MoveFinished.
void TGameStatistics::NoteMoves() {
  const std::vector<TPlayedMove>& moves = session_.Record.Moves;
  if (moves.empty() || (notes_.size() == moves.size() && moves.back().LinesBefore == notedLines_)) return;
  notes_.resize(moves.size() - 1);
  const auto now = std::chrono::steady_clock::now();
  const int seat = moves.back().Move.Seat;
  const std::array<int, kSeats>& hints = session_.Record.HintsUsed;
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - turnStart_).count();
  notes_.push_back({static_cast<std::int32_t>(seconds), hints[seat - 1] != hints_[seat - 1]});
  notedLines_ = moves.back().LinesBefore;
  turnStart_ = now;
  hints_ = hints;
}

void TGameStatistics::GameEnded() {
  if (!inPlay_) return;
  inPlay_ = false;
  NoteMoves();
  TFinishedGame finished{CaptureGame(session_.Context()), notes_, QDateTime::currentSecsSinceEpoch(),
                         session_.Role == NetRole::Client};
  Write([finished = std::move(finished)](TGameDatabase& db) { return db.RecordFinishedGame(finished); });
}

void TGameStatistics::Write(std::function<TRecordOutcome(TGameDatabase&)> work) {
  if (file_.empty()) return;
  writer_.start([this, work = std::move(work)] {
    TGameDatabase db(file_);
    const TRecordOutcome outcome = work(db);
    // A database that did not open has said why, and that the game waits.
    const std::string text = db.IsOpen() ? db.OpenMessage() + OutcomeText(outcome) : db.OpenMessage();
    if (text.empty()) return;
    QMetaObject::invokeMethod(
        &context_, [this, text] { session_.Log().AddMessage(text, MessageColor::Maroon); }, Qt::QueuedConnection);
  });
}

}  // namespace kem
