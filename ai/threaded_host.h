// A headless game whose computer seats think on real threads: the recording host of
// the rules for everything else, and a queue of end notifications that the caller's
// loop delivers as a user-interface thread would. For self-play and tests.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

#include "ai/computer_player.h"
#include "rules/headless_host.h"

namespace kem {

class TThreadedHost final : public TGameHost {
 public:
  // Plays `game` with the words of `words` (shared with every search); `graphs` keeps
  // their word graph for the next game with the same words.
  TThreadedHost(THeadlessGame& game, std::shared_ptr<const TWordStore> words,
                std::shared_ptr<TWordGraphSource> graphs = std::make_shared<TWordGraphSource>());

  // The game's context with this host (the game's own host still keeps the log).
  TGameContext Context();

  // Waits for the next end notification of a computer thread and hands it to the
  // rules. False when none arrived within `timeout`.
  bool DeliverComputerMove(std::chrono::milliseconds timeout);
  // Waits until an end notification is queued, without delivering it.
  bool WaitComputerPosted(std::chrono::milliseconds timeout);
  // The running search is stopped and its move will be dropped (a move taken back).
  void Disown() { computer_.Disown(); }

  void RedrawBoard() override { game_.Host.RedrawBoard(); }
  void UpdatePlayerPanels() override { game_.Host.UpdatePlayerPanels(); }
  void RecordCleared() override { game_.Host.RecordCleared(); }
  void RecordLineAdded(std::string_view line) override { game_.Host.RecordLineAdded(line); }
  void StartNewWordsFlash() override { game_.Host.StartNewWordsFlash(); }
  void EndTileDrag() override { game_.Host.EndTileDrag(); }
  void ResetOkButton() override { game_.Host.ResetOkButton(); }
  void FlashOkButton() override { game_.Host.FlashOkButton(); }
  void AskBlankLetter(int slot) override { game_.Host.AskBlankLetter(slot); }
  void CancelBlankDialog() override { game_.Host.CancelBlankDialog(); }
  void ShowResults() override { game_.Host.ShowResults(); }
  void OpenGameWindow(const TGameWindowStart& start) override;
  void CloseGameWindow() override;
  void ShowMessage(std::string_view text) override { game_.Host.ShowMessage(text); }
  void RefreshMenu() override { game_.Host.RefreshMenu(); }
  bool PrepareDictionary() override;
  void StartGameTimer() override { game_.Host.StartGameTimer(); }
  void StopGameTimer() override { game_.Host.StopGameTimer(); }
  bool GameTimerRunning() const override { return game_.Host.GameTimerRunning(); }

  void StartComputer(int seat) override;
  void TerminateComputer() override { computer_.Terminate(); }
  void SuspendComputer() override { computer_.Suspend(); }
  void ResumeComputer() override { computer_.Resume(); }
  bool ComputerRunning() const override { return computer_.Running(); }

  void SendMoveProposal(const TMoveRecord& record, std::int32_t gameClock) override {
    game_.Host.SendMoveProposal(record, gameClock);
  }
  void SendMoveApplied(const TMoveRecord& record, std::int32_t gameClock,
                       std::string_view line) override {
    game_.Host.SendMoveApplied(record, gameClock, line);
  }
  void SendReport(ReportKind kind, std::string_view text) override {
    game_.Host.SendReport(kind, text);
  }
  void SendStart(std::uint32_t seed) override { game_.Host.SendStart(seed); }
  void SendEnd() override { game_.Host.SendEnd(); }
  void LeaveSession() override { game_.Host.LeaveSession(); }

 private:
  void Post(const TComputerMoveDone& done);

  THeadlessGame& game_;
  const std::shared_ptr<const TWordStore> words_;
  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<TComputerMoveDone> queue_;
  // Last: its destructor waits for the threads, which post into the queue above.
  TComputerPlayer computer_;
};

}  // namespace kem
