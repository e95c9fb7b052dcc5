/*
 * Asks which letter a blank stands for, by a click on a grid of letters or by a key. A session
 * question opens the dialog through Ask, which disables the game window; a timer then follows the
 * pointer and redraws the grid when it enters another cell. NameBlank stores the letter and
 * submits the move again, while reject clears the chosen letters. Both stop the timers first and
 * give the game window back, without which it would stay disabled.
 */
#include "screen/form_blank.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "rules/turn_cycle.h"
#include "screen/form_game.h"
#include "screen/game_keys.h"
#include "screen/sheet_patterns.h"
#include "session/game_session.h"
#include "widgets/fonts.h"
#include "widgets/ui_text.h"

namespace kem {
namespace {

constexpr int kColumns = 8;
constexpr int kRows = 4;
constexpr QSize kGridSize{kColumns * kPatternSize, kRows * kPatternSize};
const QPoint kNoCell{-1, -1};
// Differs from kNoCell and from every cell corner, so the first tick after opening draws the grid
// even with the pointer off it.
const QPoint kForceDraw{-2, -2};

// The top-left corner of the grid cell under `point`, or (-1, -1) off the grid.
QPoint CellAt(QPoint point) {
  // Negative points must be turned away before dividing, as -5 / 32 is 0 and would pass for the
  // first cell. Inside, (70, 40) gives the corner (64, 32).
  if (point.x() < 0 || point.y() < 0 || point.x() >= kGridSize.width() ||
      point.y() >= kGridSize.height()) {
    return kNoCell;
  }
  return QPoint(point.x() / kPatternSize * kPatternSize, point.y() / kPatternSize * kPatternSize);
}

}  // namespace

TBlankSurface::TBlankSurface(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFixedSize(kGridSize);
}

void TBlankSurface::DrawGrid(const TGraphicsSheet& sheet, QPoint cell) {
  if (frame_.isNull()) frame_ = QImage(kGridSize, QImage::Format_RGB32);
  QPainter painter(&frame_);
  painter.fillRect(frame_.rect(), Qt::black);
  for (int k = 0; k < kLetterCount; ++k) {
    const QPoint corner(kPatternSize * (k % kColumns), kPatternSize * (k / kColumns));
    // Letter codes start at 1, so cell k shows letter k + 1; DXDMouseDown counts the same way.
    sheet.Draw(painter, kBlankLetterPatterns + k + 1, QRect(corner, QSize(kPatternSize, kPatternSize)));
  }
  if (cell != kNoCell) {
    painter.setPen(QPen(Qt::blue, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // The 2-wide pen centred on this path covers the cell's outermost pixels and does not spill
    // into its neighbours.
    painter.drawRect(QRectF(cell.x() + 1, cell.y() + 1, 30, 30));
  }
  ++draws_;
  update();
}

void TBlankSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The widget is declared opaque, so Qt does not clear it; before the first DrawGrid it has to be
  // filled here.
  if (frame_.isNull()) {
    painter.fillRect(rect(), Qt::black);
  } else {
    painter.drawImage(QPoint(0, 0), frame_);
  }
}

void TBlankSurface::mousePressEvent(QMouseEvent* event) { emit MouseDown(event->position().toPoint()); }

TFormBlank::TFormBlank(TGameSession& session, const TImageList& images, TFormGame& game)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      session_(session),
      images_(images),
      game_(game) {
  session_.Watch(*this);
  setWindowTitle(UiText("Okre\x9Cl blanka"));
  setFont(VerdanaFont(12, true));
  setFixedSize(255, 152);
  DXD = new TBlankSurface(this);
  DXD->move(0, 0);
  Bt_Cancel = new TFlatButton("Anuluj", this);
  Bt_Cancel->setGeometry(0, 128, 256, 25);
  Timer = new QTimer(this);
  Timer->setInterval(1);
  connect(DXD, &TBlankSurface::MouseDown, this, &TFormBlank::DXDMouseDown);
  connect(Bt_Cancel, &TFlatButton::clicked, this, &TFormBlank::Bt_CancelClick);
  connect(Timer, &QTimer::timeout, this, &TFormBlank::TimerTimer);
}

TFormBlank::~TFormBlank() { session_.Unwatch(*this); }

void TFormBlank::Question(const TSessionQuestion& question) {
  if (question.Asked == TSessionQuestion::Kind::BlankLetter) return Ask(question.Slot);
  // Any other question dismisses a dialog that is still open.
  if (isVisible()) Bt_CancelClick();
}

void TFormBlank::Ask(int slot) {
  slot_ = slot;
  game_.setEnabled(false);
  show();
}

void TFormBlank::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// The blank asked for is shown first, then blinks with the game window's flash timer.
void TFormBlank::FormShow() {
  lastCell_ = kForceDraw;
  TimerTimer();
  Timer->start();
  game_.SetBlankShown(true, slot_);
}

void TFormBlank::TimerTimer() {
  const QPoint cell = CellAt(DXD->mapFromGlobal(QCursor::pos()));
  // The timer fires every millisecond, so an unchanged cell must cost no redraw.
  if (cell == lastCell_) return;
  DXD->DrawGrid(images_.Working, cell);
  lastCell_ = cell;
}

void TFormBlank::DXDMouseDown(QPoint point) {
  const int k = point.x() / kPatternSize + kColumns * (point.y() / kPatternSize);
  // Without the width check a point right of the grid would count as the next row's first cell.
  // Points below the last letter are caught by k. For example, (70, 40) gives k = 2 + 8 = 10,
  // letter 11.
  if (point.x() < 0 || point.y() < 0 || point.x() >= kGridSize.width() || k > kLetterCount - 1) return;
  NameBlank(static_cast<std::uint8_t>(k + 1));
}

// Typing the letter names the blank as a click on it does.
void TFormBlank::keyPressEvent(QKeyEvent* event) {
  if (const std::uint8_t letter = TypedLetter(*event); letter != 0) {
    NameBlank(letter);
    return;
  }
  // Other keys keep their dialog meaning, such as Escape for reject.
  QDialog::keyPressEvent(event);
}

void TFormBlank::NameBlank(std::uint8_t letter) {
  StopTimers();
  session_.Game.LocalMove.BlankLetters[slot_] = letter;
  QDialog::accept();
  // Must come before the submission: that can ask about another blank, which disables the game
  // window and opens this dialog again, and doing this later would undo it.
  GiveGameWindowBack();
  session_.SubmitLocalMove(true);
  game_.RedrawBoard();
}

// "Anuluj", Escape and the close button; the clock too when the time runs out. The
// letters chosen for the other blanks of this submission are forgotten as well.
void TFormBlank::reject() {
  StopTimers();
  session_.Game.LocalMove.BlankLetters.fill(0);
  QDialog::reject();
  GiveGameWindowBack();
  game_.RedrawBoard();
}

// Enabled and active again, so that the keyboard reaches it without a click.
void TFormBlank::GiveGameWindowBack() {
  TFormGame& game = game_;
  game.setEnabled(true);
  // A hidden game window is enabled but neither activated nor given the focus.
  if (!game.isVisible()) return;
  game.activateWindow();
  game.DXD->setFocus();
}

void TFormBlank::StopTimers() {
  Timer->stop();
  // Also ends the blinking in the game window, so that the blank does not go on flashing once the
  // dialog has closed.
  game_.TimerNewWords->stop();
  game_.SetBlankShown(false);
}

}  // namespace kem
