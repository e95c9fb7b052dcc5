#include "screen/form_blank.h"

#include <QMouseEvent>
#include <QPainter>
#include <functional>

#include "rules/turn_cycle.h"
#include "screen/form_game.h"
#include "screen/sheet_patterns.h"
#include "settings/program.h"
#include "widgets/fonts.h"
#include "widgets/ui_text.h"

namespace kem {
namespace {

constexpr int kColumns = 8;

// The letter grid: blank tiles of letters 1..32, eight to a row.
class TLetterGrid final : public QWidget {
 public:
  TLetterGrid(const TGraphicsSheet& sheet, std::function<void(int)> chosen, QWidget* parent)
      : QWidget(parent), sheet_(sheet), chosen_(std::move(chosen)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    for (int letter = 1; letter <= kLetterCount; ++letter) {
      sheet_.Draw(painter, kBlankLetterPatterns + letter, Cell(letter));
    }
  }
  void mousePressEvent(QMouseEvent* event) override {
    const QPoint point = event->position().toPoint();
    const int letter = point.y() / kPatternSize * kColumns + point.x() / kPatternSize + 1;
    if (point.x() >= 0 && point.x() < kColumns * kPatternSize && letter >= 1 && letter <= kLetterCount) {
      chosen_(letter);
    }
  }

 private:
  static QRect Cell(int letter) {
    const int index = letter - 1;
    return QRect(index % kColumns * kPatternSize, index / kColumns * kPatternSize, kPatternSize,
                 kPatternSize);
  }

  const TGraphicsSheet& sheet_;
  std::function<void(int)> chosen_;
};

}  // namespace

TFormBlank::TFormBlank(TProgram& program, TWindows& windows)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      program_(program),
      windows_(windows) {
  setWindowTitle(UiText("Okre\x9Cl blanka"));
  setFont(VerdanaFont(12, true));
  setFixedSize(255, 152);
  DXD = new TLetterGrid(program_.Images.Working, [this](int letter) { ChooseLetter(letter); }, this);
  DXD->setGeometry(0, 0, 256, 128);
  Bt_Cancel = new TFlatButton("Anuluj", this);
  Bt_Cancel->setGeometry(0, 128, 256, 25);
  connect(Bt_Cancel, &TFlatButton::clicked, this, &TFormBlank::Bt_CancelClick);
}

void TFormBlank::Ask(int slot) {
  slot_ = slot;
  windows_.Game->setEnabled(false);
  windows_.Game->Screen().BlankBlink = false;
  windows_.Game->TimerNewWords->start();
  show();
}

void TFormBlank::ChooseLetter(int letter) {
  program_.Game.LocalMove.BlankLetters[slot_] = static_cast<std::uint8_t>(letter);
  accept();
  TGameContext ctx = windows_.Game->Context();
  SubmitLocalMove(ctx, true);
}

// Every way of closing gives the game window back.
void TFormBlank::done(int result) {
  windows_.Game->TimerNewWords->stop();
  windows_.Game->setEnabled(true);
  QDialog::done(result);
  windows_.Game->RedrawBoard();
}

}  // namespace kem
