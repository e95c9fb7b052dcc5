#include "ai/cpu_thread.h"

#include <utility>

namespace kem {

TCPUThread::TCPUThread(TComputerTurn turn, TComputerEndNotifier onTerminate)
    : turn_(std::move(turn)), onTerminate_(std::move(onTerminate)), thread_([this] { Execute(); }) {}

TCPUThread::~TCPUThread() {
  Terminate();
  thread_.join();
}

void TCPUThread::Terminate() {
  {
    std::lock_guard lock(mutex_);
    terminated_ = true;
  }
  resumed_.notify_all();
}

void TCPUThread::Suspend() {
  std::lock_guard lock(mutex_);
  suspended_ = true;
}

void TCPUThread::Resume() {
  {
    std::lock_guard lock(mutex_);
    suspended_ = false;
  }
  resumed_.notify_all();
}

void TCPUThread::Execute() {
  TComputerMoveDone done{turn_.Thread, turn_.Generation, FallbackMove(turn_.Position)};
  std::shared_ptr<const TWordGraph> graph;
  if (turn_.Graphs) {
    // A stop while the graph is still being made ends the turn with the fallback,
    // as a stop before the first field of the scan would.
    auto made = turn_.Graphs->GraphFor(turn_.Words, *this);
    if (!made) return onTerminate_(done);
    graph = std::move(*made);
  } else if (auto built = BuildWordGraph(*turn_.Words)) {
    graph = std::make_shared<const TWordGraph>(std::move(*built));
  }
  done.ComputerMove = ChooseComputerMove(turn_.Position, *turn_.Words, graph.get(), turn_.CPULevel,
                                         turn_.DisabledWords, *this);
  onTerminate_(done);
}

// Once per empty field: a pause waits here, and a stop request ends the scan.
bool TCPUThread::StopRequested() {
  std::unique_lock lock(mutex_);
  resumed_.wait(lock, [this] { return !suspended_ || terminated_; });
  return terminated_;
}

}  // namespace kem
