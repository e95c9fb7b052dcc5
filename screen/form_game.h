// TFormGame: the game window. The board's drawing surface on the left; on the right
// the player panels, the move-time bar, the state line, OK, pause, options and exit,
// and the tabs with the game record and the message log. It watches the game session
// and drives it with the player's mouse and keys.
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
#include "rules/game_host.h"
#include "screen/board_render.h"
#include "screen/board_rulers.h"
#include "screen/draw_surface.h"
#include "screen/image_list.h"
#include "screen/rack_cover.h"
#include "screen/words_line.h"
#include "session/game_session.h"
#include "widgets/flat_button.h"
#include "widgets/flat_gauge.h"
#include "widgets/flat_tab_control.h"
#include "widgets/message_boxes.h"
#include "widgets/message_view.h"
#include "widgets/message_view.h"
#include "widgets/zoom_layout.h"

namespace kem {

class TMoveHistoryView;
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

class TFormGame : public QWidget, public TSessionWatcher {
  Q_OBJECT

 public:
  static constexpr int kRecordTab = 0;    // "Przebieg"
  static constexpr int kMessagesTab = 1;  // "Informacje"

  TFormGame(TGameSession& session, TMessageBoxes& boxes, const TImageList& images);
  ~TFormGame() override;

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
  // The pointer over DXD without a button: the name of the field under it.
  void DXDHover(QPoint point);
  // The fields of the hint or "Ruchy" row under the pointer, marked on the board.
  void MarkFields(const std::vector<int>& fields);
  // Escape: every laid or marked tile back to the rack.
  void TakeMoveBack();
  void RedrawBoard();
  void UpdatePlayerPanels();
  // The blank dialog open for `slot`, or closed: the board shows the blank it asks for.
  void SetBlankShown(bool shown, int slot = 0);

  // TSessionWatcher.
  void StateChanged(const TSessionEvent& event) override;
  void MessageLine(std::string_view, MessageColor, TMessageWeight) override {}
  void Question(const TSessionQuestion&) override {}
  void GameEnded() override {}
  TScreenState& Screen() { return screen_; }
  // Between two people's turns, until the next one asks to see the tiles.
  bool RackCoverUp() const;
  // The player on turn asks to see the tiles behind the cover.
  void UncoverRack();
  // The seat whose rack the person at the screen sees; 0 when not known.
  int RackViewer() const;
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
  QTimer* TimerNewWords;
  TGameFileActions* FileActions;  // save, take back, autosave
  TGameKeys* Keys;                // typing on the board, the rack's keys

 Q_SIGNALS:
  // "Opcje": the window has disabled itself until the options give it back.
  void OptionsAsked();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildSidePanel();
  void BuildPlayerPanels();
  void BuildViews();
  void TimerNewWordsTimer();
  bool CurrentSeatLocal() const;
  // Under the record or the log, whichever page is shown (game_chat.cpp).
  void PlaceChatLine(const QRect& geometry);
  void ChatLineArrived();
  void SendChatLine();
  void RecordCleared();
  void RecordLineAdded(std::string_view line);
  void MoveRefused(int seat, std::string_view reason);
  void StartNewWordsFlash();
  void FlashOkButton();
  void ResetOkButton();
  void OpenGameWindow(const TGameWindowStart& start);
  void CloseGameWindow();

  TGameSession& session_;
  TMessageBoxes& boxes_;
  const TImageList& images_;
  TScreenState screen_;
  TDragView drag_;
  TBlankView blank_;
  TFlatColors okColors_;
  QString refusalNote_;  // until the refused move's record line
  TZoomLayout sidePanelZoom_;
  double zoom_ = 1.0;  // of the side panel and the board, from the window's size
  bool placeRestored_ = false;  // the kept size and place are taken once a run
  TRackCover rackCover_;
};

}  // namespace kem
