// The computer player's thread: one computer turn searched on a thread of its own,
// stopped, paused and resumed by the user-interface thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "ai/computer_turn.h"
#include "ai/word_graph_source.h"
#include "dictionary/word_store.h"
#include "rules/game_state.h"

namespace kem {

// The end of a computer turn: which thread ended, the game it was started for, and
// the move it leaves (its own `ComputerMove`).
struct TComputerMoveDone {
  std::uint64_t Thread = 0;
  std::uint32_t Generation = 0;
  TMoveRecord ComputerMove;
};

// Called on the computer's thread as the last thing it does; it must only hand the
// notification over to the user-interface thread.
using TComputerEndNotifier = std::function<void(const TComputerMoveDone&)>;

// What one computer turn needs, all taken on the user-interface thread at its start.
struct TComputerTurn {
  TComputerPosition Position;
  std::shared_ptr<const TWordStore> Words;  // held until the search has ended
  std::uint8_t CPULevel = 0;
  bool DisabledWords = true;
  std::uint32_t Generation = 0;  // the game it belongs to
  std::uint64_t Thread = 0;      // names this thread in its end notification
  // Where the search gets the word graph of Words; none: a graph is built for this turn.
  std::shared_ptr<TWordGraphSource> Graphs;
};

class TCPUThread final : private TScanControl {
 public:
  // Starts the search at once.
  TCPUThread(TComputerTurn turn, TComputerEndNotifier onTerminate);
  // Asks the search to stop and waits for the thread.
  ~TCPUThread() override;
  TCPUThread(const TCPUThread&) = delete;
  TCPUThread& operator=(const TCPUThread&) = delete;

  // The stop request, noticed at the next empty field of the scan (also while suspended),
  // or within milliseconds while the turn waits for the word graph.
  void Terminate();
  // The search halts at the next empty field until Resume.
  void Suspend();
  void Resume();

  std::uint64_t Thread() const { return turn_.Thread; }
  std::uint32_t Generation() const { return turn_.Generation; }

 private:
  void Execute();
  bool StopRequested() override;

  const TComputerTurn turn_;
  const TComputerEndNotifier onTerminate_;
  std::atomic<bool> terminated_{false};
  std::mutex mutex_;
  std::condition_variable resumed_;
  bool suspended_ = false;
  std::thread thread_;  // last: it starts once everything above is ready
};

}  // namespace kem
