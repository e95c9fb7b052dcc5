// A host without windows, for tests, kem-tool and self-play: it records what the rules
// ask of it (messages, record lines, dialogs, peer messages) and keeps the flags of
// the timer and the computer thread; it starts no thread itself.
#pragma once

#include <string>
#include <vector>

#include "rules/game_host.h"

namespace kem {

// One message the rules sent to the network peers.
struct TPeerMessage {
  enum class Kind { Proposal, Applied, Report, Start, End } Kind = Kind::End;
  TMoveRecord Record;
  std::int32_t GameClock = 0;
  std::string Text;  // the record line of Applied, the text of Report
  ReportKind Report = ReportKind::Pass;
  std::uint32_t Seed = 0;
};

struct TLoggedMessage {
  std::string Text;
  MessageColor Color = MessageColor::Blue;
};

class THeadlessHost final : public TGameHost, public TMessageLog {
 public:
  void AddMessage(std::string_view text, MessageColor color) override;

  void RedrawBoard() override { ++Redraws; }
  void UpdatePlayerPanels() override { ++PanelRefreshes; }
  void RecordCleared() override { RecordLines.clear(); }
  void RecordLineAdded(std::string_view line) override { RecordLines.emplace_back(line); }
  void StartNewWordsFlash() override {}
  void EndTileDrag() override {}
  void ResetOkButton() override { OkRed = false; }
  void FlashOkButton() override { OkRed = !OkRed; }
  void AskBlankLetter(int slot) override { BlankRequests.push_back(slot); }
  void CancelBlankDialog() override {}
  void ShowResults() override { ++ResultsShown; }
  void OpenGameWindow(const TGameWindowStart& start) override;
  void CloseGameWindow() override { WindowOpen = false; }
  void ShowMessage(std::string_view text) override { MessageBoxes.emplace_back(text); }
  void MoveRefused(int seat, std::string_view reason) override {
    Refusals.push_back(std::to_string(seat) + ": " + std::string(reason));
  }

  void RefreshMenu() override {}
  bool PrepareDictionary() override { return DictionaryReady; }

  void StartGameTimer() override { TimerRunning = true; }
  void StopGameTimer() override { TimerRunning = false; }
  bool GameTimerRunning() const override { return TimerRunning; }

  void StartComputer(int seat) override;
  void TerminateComputer() override { ComputerStopAsked = true; }
  void SuspendComputer() override { ComputerSuspended = true; }
  void ResumeComputer() override { ComputerSuspended = false; }
  bool ComputerRunning() const override { return ComputerSeatThinking != 0; }

  void SendMoveProposal(const TMoveRecord& record, std::int32_t gameClock) override;
  void SendMoveApplied(const TMoveRecord& record, std::int32_t gameClock,
                       std::string_view line) override;
  void SendReport(ReportKind kind, std::string_view text) override;
  void SendStart(std::uint32_t seed) override;
  void SendEnd() override;
  void LeaveSession() override { LeftSession = true; }

  // The thread of the seat thinking has ended: 0 afterwards.
  void ComputerFinished() { ComputerSeatThinking = 0; }

  std::vector<TLoggedMessage> Messages;
  std::vector<std::string> RecordLines;  // as the screen would show them
  std::vector<std::string> MessageBoxes;
  std::vector<std::string> Refusals;  // "seat: reason"
  std::vector<TPeerMessage> Sent;
  std::vector<int> BlankRequests;  // slots the blank dialog was opened for
  std::vector<int> ComputerStarts;
  TGameWindowStart WindowStart;
  int Redraws = 0;
  int PanelRefreshes = 0;
  int ResultsShown = 0;
  int ComputerSeatThinking = 0;
  bool DictionaryReady = true;
  bool WindowOpen = false;
  bool TimerRunning = false;
  bool OkRed = false;
  bool ComputerStopAsked = false;
  bool ComputerSuspended = false;
  bool LeftSession = false;
};

// One game with every instance the rules need, at this computer unless `Role` says
// otherwise. Seat names come from `Names`; not copyable (the context refers to it).
struct THeadlessGame {
  THeadlessGame() = default;
  THeadlessGame(const THeadlessGame&) = delete;
  THeadlessGame& operator=(const THeadlessGame&) = delete;

  TGameContext Context() { return {Game, Record, Settings, *Seats, Words, Role, Host, Host}; }

  TGameState Game;
  TGameRecord Record;
  TGameSettings Settings;
  std::vector<TPlayerName> Names;
  const TSeatLists* Seats = &LocalSeats;  // point elsewhere for a network game
  TLocalSeatLists LocalSeats{Names};
  TWordStore Words;
  NetRole Role = NetRole::None;
  THeadlessHost Host;
};

}  // namespace kem
