// The game window as the session's watcher: the record, refusals, the new words'
// flash, the OK button's warning, and the window opened and closed with the game.
#include "rules/move_history.h"
#include "rules/seats.h"
#include "screen/form_game.h"
#include "screen/game_help_panel.h"
#include "screen/move_history_view.h"
#include "widgets/ui_text.h"
#include "widgets/window_places.h"

namespace kem {
namespace {

constexpr char kPlaceName[] = "gra";
const QColor kOkRed(255, 0, 0);
const QColor kOkRedFocused(255, 63, 63);

}  // namespace

void TFormGame::RecordCleared() {
  GameInfo->clear();
  refusalNote_.clear();
  InfoWords->ClearRefusal();
  History->Fill({});
  Help->GameStarted();
}

// The record tab holds the record's own lines, as it is saved. A refusal's reason stays
// beside the state text until the next move of a player here.
void TFormGame::RecordLineAdded(std::string_view line) {
  GameInfo->appendPlainText(UiText(line));
  if (refusalNote_.isEmpty() && CurrentSeatLocal()) InfoWords->ClearRefusal();
  refusalNote_.clear();
  const TGameSettings& settings = session_.Store.Settings;
  int seats = 0;
  for (int seat = 1; seat <= kSeats; ++seat) seats += SeatInPlay(settings, seat);
  History->Fill(MoveHistory(session_.Record.Lines, seats, TurnOrder(settings, session_.Record.FirstSeat)));
}

// Only a player at this computer hears why a move of theirs was refused.
void TFormGame::MoveRefused(int seat, std::string_view reason) {
  if (!IsLocalSeat(session_.Store.Settings, session_.GameSeatLists(), seat)) return;
  refusalNote_ = UiText(reason).remove('\r').replace('\n', ' ').simplified();
  InfoWords->SetRefusal(refusalNote_);
}

void TFormGame::StartNewWordsFlash() {
  StartFlash(screen_);
  TimerNewWords->start();
}

void TFormGame::TimerNewWordsTimer() {
  if (!NewWordsTick(screen_, blank_.DialogVisible)) TimerNewWords->stop();
  RedrawBoard();
}

void TFormGame::ResetOkButton() { Bt_EndTurn->SetColors(okColors_); }

void TFormGame::FlashOkButton() {
  if (Bt_EndTurn->Colors().Color == kOkRed) {
    ResetOkButton();
    return;
  }
  TFlatColors red = okColors_;
  red.Color = kOkRed;
  red.Focused = kOkRedFocused;
  Bt_EndTurn->SetColors(red);
}

void TFormGame::OpenGameWindow(const TGameWindowStart& start) {
  InfoState->clear();
  InfoGame->setText(UiText(start.Title));
  Bt_Exit->setText(UiText(start.ExitCaption));
  Bt_Pause->setEnabled(start.PauseEnabled);
  Bt_Pause->setText("Pauza");
  TimeProgress->SetMaxValue(start.MoveLimit);
  TimerNewWords->stop();
  screen_.FlashPhase = false;
  screen_.FlashStepsLeft = 0;
  drag_ = {};
  screen_.Cursor = {};
  ResetOkButton();
  setEnabled(true);
  DXD->Initialize();
  if (!placeRestored_) placeRestored_ = TWindowPlaces(session_.Folders.Config).Restore(kPlaceName, *this);
  show();
  DXD->setFocus();
  ResizeHandler();
  UpdatePlayerPanels();
}

void TFormGame::CloseGameWindow() {
  TWindowPlaces(session_.Folders.Config).Remember(kPlaceName, *this);
  placeRestored_ = true;  // this run's place now stands
  TimerNewWords->stop();
  DXD->Finalize();
  hide();
}

// The game's changes as the window shows them.
void TFormGame::StateChanged(const TSessionEvent& event) {
  switch (event.Change) {
    case TSessionChange::Board: return RedrawBoard();
    case TSessionChange::Panels: return UpdatePlayerPanels();
    case TSessionChange::RecordCleared: return RecordCleared();
    case TSessionChange::RecordLine: return RecordLineAdded(event.Text);
    case TSessionChange::NewWords: return StartNewWordsFlash();
    case TSessionChange::TileDragEnded: drag_.InProgress = false; return;
    case TSessionChange::OkNormal: return ResetOkButton();
    case TSessionChange::OkFlash: return FlashOkButton();
    case TSessionChange::MoveRefused: return MoveRefused(event.Seat, event.Text);
    case TSessionChange::MoveFinished: return ResetCursor(screen_.Cursor);
    case TSessionChange::GameOpened: return OpenGameWindow(*event.Start);
    case TSessionChange::GameClosed: return CloseGameWindow();
    case TSessionChange::ChatLine: return ChatLineArrived();
    case TSessionChange::Settings:
    case TSessionChange::Repaint: return;
  }
}

}  // namespace kem
