/*
 * Lets a headless game's computer seats search on real threads while their moves are applied on
 * the caller's. StartComputer launches the search, whose end callback, Post, only queues the
 * result under mutex_. The caller's loop must call DeliverComputerMove to hand it to the rules,
 * with this object as host, so a computer turn they start next comes back to StartComputer.
 */
#include "ai/threaded_host.h"

#include <utility>

#include "rules/turn_cycle.h"

namespace kem {

TThreadedHost::TThreadedHost(THeadlessGame& game, std::shared_ptr<const TWordStore> words,
                             std::shared_ptr<TWordGraphSource> graphs)
    : game_(game),
      words_(std::move(words)),
      computer_([this](const TComputerMoveDone& done) { Post(done); }, std::move(graphs)) {}

TGameContext TThreadedHost::Context() {
  return {game_.Game, game_.Record, game_.Settings, *game_.Seats, *words_, game_.Role, game_.Host,
          *this};
}

// A new game, or the end of one, disowns a thread still running, so that its
// move never reaches another game.
void TThreadedHost::OpenGameWindow(const TGameWindowStart& start) {
  computer_.Disown();
  game_.Host.OpenGameWindow(start);
}

void TThreadedHost::CloseGameWindow() {
  computer_.Disown();
  game_.Host.CloseGameWindow();
}

bool TThreadedHost::PrepareDictionary() {
  if (!game_.Host.PrepareDictionary()) return false;
  computer_.PrepareWords(words_);
  return true;
}

void TThreadedHost::StartComputer(int seat) {
  game_.Host.StartComputer(seat);  // the recording host lists the starts
  computer_.Start(game_.Game, game_.Settings, words_);
}

void TThreadedHost::Post(const TComputerMoveDone& done) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(done);
  }
  // Notified after the lock is released, so the woken waiter need not block on mutex_.
  posted_.notify_one();
}

bool TThreadedHost::WaitComputerPosted(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // The predicate also catches a notification queued before the wait began, and ignores spurious
  // wake-ups.
  return posted_.wait_for(lock, timeout, [this] { return !queue_.empty(); });
}

bool TThreadedHost::DeliverComputerMove(std::chrono::milliseconds timeout) {
  if (!WaitComputerPosted(timeout)) return false;
  TComputerMoveDone done;
  {
    std::lock_guard lock(mutex_);
    // Needs a single consuming thread: the lock was free between the wait and here.
    done = queue_.front();
    queue_.pop_front();
  }
  if (computer_.Ended(done)) {
    game_.Host.ComputerFinished();
    TGameContext ctx = Context();
    ComputerMoveDone(ctx, done.ComputerMove);
  }
  // True even when the move was dropped: a notification was consumed, not necessarily a move
  // played.
  return true;
}

}  // namespace kem
