// TFormBlank: asks which letter a laid blank stands for. The 32 letters as blank
// tiles in a grid of 8 by 4; the cell under the pointer is framed, a click names the
// blank and submits the move again, a cancel forgets every letter of the submission.
#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QTimer>
#include <cstdint>
#include <functional>

#include "session/session_watcher.h"
#include "widgets/flat_button.h"

namespace kem {

class TFormGame;
class TGameSession;
class TGraphicsSheet;
class TImageList;

// The dialog's own drawing surface: the letter grid in a back buffer, drawn only when
// asked, and every mouse press reported.
class TBlankSurface : public QWidget {
  Q_OBJECT

 public:
  explicit TBlankSurface(QWidget* parent);

  // Black, the 32 letters from `sheet`, and a blue frame around `cell` unless it is
  // (-1, -1); then presented.
  void DrawGrid(const TGraphicsSheet& sheet, QPoint cell);
  int Draws() const { return draws_; }

 signals:
  void MouseDown(QPoint point);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QImage frame_;
  int draws_ = 0;
};

class TFormBlank : public QDialog, public TSessionWatcher {
  Q_OBJECT

 public:
  TFormBlank(TGameSession& session, const TImageList& images, TFormGame& game);
  ~TFormBlank() override;

  // Opens the dialog for the blank of `slot` of the local move; the game window waits.
  void Ask(int slot);
  int Slot() const { return slot_; }
  QPoint LastCell() const { return lastCell_; }

  void FormShow();
  // Follows the pointer: the cell under it framed, repainted only when it changes.
  void TimerTimer();
  // A press on the grid: the letter under it for the blank, then the move again.
  void DXDMouseDown(QPoint point);
  // The letter 1..32 for the blank, then the move again.
  void NameBlank(std::uint8_t letter);
  void Bt_CancelClick() { reject(); }
  void reject() override;

  // The session asks for a blank's letter, or withdraws the question.
  void Question(const TSessionQuestion& question) override;
  void StateChanged(const TSessionEvent&) override {}
  void MessageLine(std::string_view, MessageColor, TMessageWeight) override {}
  void GameEnded() override {}

  TBlankSurface* DXD;
  TFlatButton* Bt_Cancel;
  QTimer* Timer;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void StopTimers();
  void GiveGameWindowBack();

  TGameSession& session_;
  const TImageList& images_;
  TFormGame& game_;
  int slot_ = 0;
  QPoint lastCell_{-1, -1};
};

}  // namespace kem
