// TFormGame: the game window. The board's drawing surface on the left; on the right
// the player panels, the move-time bar, the state line, OK, pause, options and exit,
// and the tabs with the game record and the message log. It is the rules' host: it
// draws, runs the game clock and the computer's thread, and opens the dialogs.
#pragma once

#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>
#include <array>

#include "ai/computer_player.h"
#include "menu/message_view.h"
#include "rules/game_host.h"
#include "screen/board_render.h"
#include "screen/board_rulers.h"
#include "screen/draw_surface.h"
#include "screen/game_return.h"
#include "screen/rack_cover.h"
#include "screen/words_line.h"
#include "widgets/flat_button.h"
#include "widgets/flat_gauge.h"
#include "widgets/flat_tab_control.h"
#include "widgets/zoom_layout.h"

namespace kem {

struct TProgram;
class TMoveHistoryView;
struct TWindows;
class TGameFileActions;
class TGameHelpPanel;
class TGameKeys;

// One seat's panel.
struct TPlayerPanelView {
  QFrame* Panel = nullptr;
  QLabel* InfoName = nullptr;
  QLabel* InfoPktV = nullptr;
  QLabel* InfoTime = nullptr;
  QLabel* InfoTimeV = nullptr;
};

class TFormGame : public QWidget, public TGameHost {
  Q_OBJECT

 public:
  static constexpr int kRecordTab = 0;    // "Przebieg"
  static constexpr int kMessagesTab = 1;  // "Informacje"

  TFormGame(TProgram& program, TWindows& windows);
  ~TFormGame() override;

  // The rules' view of the program's one game, with this window as its host.
  TGameContext Context();
  // "Start" in the menu: sets up a game dealt from `seed` and shows this window.
  void StartNewGame(std::uint32_t seed);
  // Leaves the game as the unexpected-error handler does.
  void StopGameWithNotice();

  void ResizeHandler();
  void UpdateStateLine();
  void ApplyColors(const TGameSettings& settings);
  // Saves the record to `path` in Windows-1250 or, with `utf8`, in UTF-8; a failure is
  // told in a message box and the game goes on.
  bool SaveGameInfo(const QString& path, bool utf8 = false);

  void Bt_EndTurnClick();
  void Bt_PauseClick();
  void Bt_OptionsClick();
  void Bt_ExitClick();
  void Bt_SaveGameInfoClick();

  // The tiles of the local move, by mouse on DXD.
  void DXDMouseDown(QPoint point);
  void DXDDragOver(QPoint point);
  void DXDEndDrag(QPoint point, bool onSurface);
  // Escape: every laid or marked tile back to the rack.
  void TakeMoveBack();

  // TGameHost.
  void RedrawBoard() override;
  void UpdatePlayerPanels() override;
  void RecordCleared() override;
  void RecordLineAdded(std::string_view line) override;
  void StartNewWordsFlash() override;
  void EndTileDrag() override { drag_.InProgress = false; }
  void ResetOkButton() override;
  void FlashOkButton() override;
  void AskBlankLetter(int slot) override;
  void CancelBlankDialog() override;
  void ShowResults() override;
  void OpenGameWindow(const TGameWindowStart& start) override;
  void CloseGameWindow() override;
  void ShowMessage(std::string_view text) override;
  void MoveRefused(int seat, std::string_view reason) override;
  void MoveFinished() override;
  void RefreshMenu() override;
  bool PrepareDictionary() override;
  void StartGameTimer() override { Timer->start(); }
  void StopGameTimer() override { Timer->stop(); }
  bool GameTimerRunning() const override { return Timer->isActive(); }
  void StartComputer(int seat) override;
  void TerminateComputer() override { computer_.Terminate(); }
  void SuspendComputer() override { computer_.Suspend(); }
  void ResumeComputer() override { computer_.Resume(); }
  bool ComputerRunning() const override { return computer_.Running(); }
  // To every other player of the session.
  void SendMoveProposal(const TMoveRecord& record, std::int32_t gameClock) override;
  void SendMoveApplied(const TMoveRecord& record, std::int32_t gameClock,
                       std::string_view line) override;
  void SendReport(ReportKind kind, std::string_view text) override;
  void SendStart(std::uint32_t seed) override;
  void SendEnd() override;
  void LeaveSession() override;
  // Host: when the player of the seat on turn has left the session, that seat passes
  // (checked once the current event is over), so the game can still end.
  void PassForDepartedSeatLater();
  // Client: a part of the host's snapshot of the game (a player brought back).
  void ReceiveSnapshot(std::span<const std::uint8_t> message);
  bool FollowsHost() const { return return_.FollowsHost; }

  // A chat line from another player is in the log: marks "Informacje" unless shown.
  void ChatLineArrived();

  // A move taken back: the running search's move will be dropped.
  void DisownComputer() { computer_.Disown(); }
  // The word graphs the computer plays with, shared with the review of a game.
  const std::shared_ptr<TWordGraphSource>& WordGraphs() const { return computer_.GraphSource(); }

  TScreenState& Screen() { return screen_; }
  // Between two people's turns, until the next one asks to see the tiles.
  bool RackCoverUp() const;
  // The player on turn asks to see the tiles behind the cover.
  void UncoverRack();
  double Zoom() const { return zoom_; }
  const TDragView& Drag() const { return drag_; }

  TBoardScrollBox* ScrollBoxDXD;
  TDrawSurface* DXD;
  QFrame* PanelV;
  QLabel* InfoGame;
  QFrame* PanelImagePointsInfo;
  QLabel* ImageInfoPoints;
  std::array<TPlayerPanelView, 4> PanelPlayer;
  TFlatGauge* TimeProgress;
  QLabel* InfoState;
  TWordsLine* InfoWords;  // beside the state text: the words of the move before OK
  TFlatButton* Bt_EndTurn;
  TFlatButton* Bt_Pause;
  TFlatButton* Bt_Options;
  TFlatButton* Bt_Exit;
  TFlatTabControl* Views;
  QWidget* PanelGameInfo;
  QPlainTextEdit* GameInfo;
  TFlatButton* Bt_SaveGameInfo;
  QWidget* PanelMessages;
  TMessageView* Messages;
  TMoveHistoryView* History;  // the third tab: the moves as a table
  QLineEdit* MessageText;
  TGameHelpPanel* Help;  // the "Pomoc" tab: hints, word check, unseen tiles
  QTimer* Timer;
  QTimer* TimerNewWords;
  TGameFileActions* FileActions;  // save, take back, autosave
  TGameKeys* Keys;                // typing on the board, the rack's keys

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildSidePanel();
  void BuildPlayerPanels();
  void BuildViews();
  void TimerTimer();
  void TimerNewWordsTimer();
  void ComputerEnded(const TComputerMoveDone& done);
  bool CurrentSeatLocal() const;
  void PassForDepartedSeat();
  // Under the record or the log, whichever page is shown (game_chat.cpp).
  void PlaceChatLine(const QRect& geometry);
  void ConnectReturns();
  bool GameRunsHere() const;
  void TurnBoundaryLater();
  void HandSeatsBack();
  void SendSnapshots();
  void ApplySnapshot(const TGameSnapshot& snapshot);

  TProgram& program_;
  TWindows& windows_;
  TScreenState screen_;
  TDragView drag_;
  TFlatColors okColors_;
  QString refusalNote_;  // for the record tab, after the refused move's line
  TZoomLayout sidePanelZoom_;
  double zoom_ = 1.0;  // of the side panel and the board, from the window's size
  bool placeRestored_ = false;  // the kept size and place are taken once a run
  TRackCover rackCover_;
  TGameReturn return_;
  // Last: its destructor stops and waits for the searches, whose end notifications
  // are queued to this window.
  TComputerPlayer computer_;
};

}  // namespace kem
