/*
 * Owns the search threads of a game and decides which finished move still counts. Start puts a new
 * thread in running_, and its end notification comes back through Ended, which releases the thread
 * or holds the move during a pause. A replaced thread waits in disowned_ until its own
 * notification arrives.
 */
#include "ai/computer_player.h"

#include <algorithm>
#include <utility>

namespace kem {

// Each thread's destructor asks it to stop and waits for it.
TComputerPlayer::~TComputerPlayer() {
  running_.reset();
  disowned_.clear();
}

void TComputerPlayer::Start(const TGameState& game, const TGameSettings& settings,
                            std::shared_ptr<const TWordStore> words) {
  Retire();  // at most one thread searches for the game
  TComputerTurn turn{TakeComputerPosition(game), std::move(words), settings.CPULevel,
                     settings.DisabledWords, generation_, ++lastThread_, graphs_};
  running_ = std::make_unique<TCPUThread>(std::move(turn), notifier_);
}

void TComputerPlayer::PrepareWords(const std::shared_ptr<const TWordStore>& words) {
  if (words && words->Loaded) graphs_->Prepare(words);
}

void TComputerPlayer::Terminate() {
  if (running_) running_->Terminate();
}

void TComputerPlayer::Suspend() {
  if (!running_) return;
  suspended_ = true;
  running_->Suspend();
}

void TComputerPlayer::Resume() {
  if (!running_) return;
  suspended_ = false;
  running_->Resume();
  // suspended_ is already false here, so Ended accepts the move this time instead of holding it
  // again.
  if (held_) notifier_(*std::exchange(held_, std::nullopt));
}

void TComputerPlayer::Disown() {
  ++generation_;
  Retire();
}

void TComputerPlayer::Retire() {
  suspended_ = false;
  if (!running_) return;
  if (held_) {
    held_.reset();
    running_.reset();  // it has ended already
    return;
  }
  // Destroying the thread here would block the caller until the search stops, so it is parked and
  // Ended erases it later.
  running_->Terminate();
  disowned_.push_back(std::move(running_));
}

bool TComputerPlayer::Ended(const TComputerMoveDone& done) {
  // The generation alone is not enough, because Start can replace a search within one game: if
  // thread 4 replaces thread 3, a late notification from 3 has the right generation but the wrong
  // number.
  if (done.Generation != generation_ || !running_ || running_->Thread() != done.Thread) {
    std::erase_if(disowned_, [&](const auto& thread) { return thread->Thread() == done.Thread; });
    return false;
  }
  if (suspended_) {
    held_ = done;
    return false;
  }
  running_.reset();
  return true;
}

}  // namespace kem
