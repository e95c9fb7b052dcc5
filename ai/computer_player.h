// The computer's turns as a game session runs them: at most one searching thread,
// the game it belongs to, and threads of an abandoned game disowned rather than
// waited for, so their late moves are never applied to another game.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "ai/cpu_thread.h"
#include "dictionary/word_store.h"
#include "rules/game_state.h"
#include "settings/settings_record.h"

namespace kem {

class TComputerPlayer {
 public:
  // `notifier` hands each end notification over to the user-interface thread, which
  // then calls Ended with it. It must stay callable until this object is destroyed.
  // `graphs` may be shared with other players of the process, so that each word store's
  // graph is made once however many games are played with it.
  explicit TComputerPlayer(TComputerEndNotifier notifier,
                           std::shared_ptr<TWordGraphSource> graphs = std::make_shared<TWordGraphSource>())
      : notifier_(std::move(notifier)), graphs_(std::move(graphs)) {}
  // Shutdown: stops every thread and waits for it, so nothing reads the words after.
  ~TComputerPlayer();
  TComputerPlayer(const TComputerPlayer&) = delete;
  TComputerPlayer& operator=(const TComputerPlayer&) = delete;

  // Starts the search for the current seat of `game`. The thread takes a copy of the
  // position and shares the word store, so neither may change under it.
  void Start(const TGameState& game, const TGameSettings& settings,
             std::shared_ptr<const TWordStore> words);
  // A game starts with `words`: their graph is made now, on a thread of its own,
  // so the first computer turn need not wait for it.
  void PrepareWords(const std::shared_ptr<const TWordStore>& words);
  void Terminate();  // the running thread stops at its next empty field and reports
  // A pause: the search halts at its next empty field. A move that arrives during
  // the pause (the search had just ended) is held and handed over again by Resume,
  // as the game would drop it while paused and then wait for it for ever.
  void Suspend();
  void Resume();
  // The word graph of `words`, made once and shared with the searches (waiting while
  // it is made); null when the words cannot form one.
  std::shared_ptr<const TWordGraph> GraphFor(const std::shared_ptr<const TWordStore>& words) {
    TRunToEnd control;
    return graphs_->GraphFor(words, control).value_or(nullptr);
  }
  // Where the graphs come from, for other work on the same words (the review of a game).
  const std::shared_ptr<TWordGraphSource>& GraphSource() const { return graphs_; }
  // A thread of the current game has started and its move has not been taken yet.
  bool Running() const { return running_ != nullptr; }

  // The game is left or a new one begins: the running thread is asked to stop, and
  // its move will be dropped when it arrives.
  void Disown();

  // On the user-interface thread, for each end notification: frees the thread that
  // sent it. True when it was the running thread of the current game; its move is
  // then the rules' to take (ComputerMoveDone).
  bool Ended(const TComputerMoveDone& done);

 private:
  void Retire();

  const TComputerEndNotifier notifier_;
  std::unique_ptr<TCPUThread> running_;
  bool suspended_ = false;
  std::optional<TComputerMoveDone> held_;  // the running thread's move, kept while paused
  std::vector<std::unique_ptr<TCPUThread>> disowned_;
  std::uint32_t generation_ = 1;  // the game being played; raised by Disown
  std::uint64_t lastThread_ = 0;
  // Shared with the threads: a disowned one may still be reading the graph.
  const std::shared_ptr<TWordGraphSource> graphs_;
};

}  // namespace kem
