// Keeps every game played here in the game database of the data folder: while the
// game runs, what the record does not hold of each move (its time, a hint asked for);
// at the results, the whole game, written on a thread of its own so that a slow disk
// or another program holding the database never holds up the window.
#pragma once

#include <QObject>
#include <QThreadPool>
#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

#include "session/game_session.h"
#include "stats/game_database.h"

namespace kem {

class TGameStatistics final : public TSessionWatcher {
 public:
  // `databaseFile` empty: nothing is kept (tests without a data folder). Games left
  // waiting by an earlier run are written at once.
  TGameStatistics(TGameSession& session, std::filesystem::path databaseFile);
  ~TGameStatistics() override;
  TGameStatistics(const TGameStatistics&) = delete;
  TGameStatistics& operator=(const TGameStatistics&) = delete;

  void StateChanged(const TSessionEvent& event) override;
  void MessageLine(std::string_view, MessageColor, TMessageWeight) override {}
  void Question(const TSessionQuestion&) override {}
  void GameEnded() override;

  // Waits until every game handed over is written (or kept waiting).
  void WaitForWrites() { writer_.waitForDone(); }

 private:
  void GameOpened();
  void NoteMoves();
  // Opens the database on the writer's thread, does `work` with it and tells the
  // session's log what the user should know.
  void Write(std::function<TRecordOutcome(TGameDatabase&)> work);

  TGameSession& session_;
  std::filesystem::path file_;
  std::vector<TMoveNote> notes_;  // per move of the record
  std::chrono::steady_clock::time_point turnStart_;
  std::array<int, kSeats> hints_{};  // the record's hint counts at the last move
  std::size_t notedLines_ = 0;       // LinesBefore of the last move noted
  bool inPlay_ = false;              // opened before its end and not yet recorded
  QObject context_;                  // the writer's reports come back on this thread
  QThreadPool writer_;               // one thread: games are written in turn
};

}  // namespace kem
