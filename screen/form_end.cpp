#include "screen/form_end.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/program.h"
#include "rules/end_of_game.h"
#include "screen/form_game.h"
#include "settings/window_colors.h"
#include "widgets/flat_colors.h"
#include "widgets/fonts.h"
#include "widgets/ui_text.h"

namespace kem {
namespace {

QLabel* AddColumn(QWidget* parent, QPoint place, Qt::Alignment alignment) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(alignment | Qt::AlignTop);
  label->move(place);
  return label;
}

void SetSizedText(QLabel& label, const std::string& cp1250) {
  label.setText(UiText(cp1250));
  label.adjustSize();
}

}  // namespace

TFormEnd::TFormEnd(TProgram& program, TWindows& windows)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      program_(program),
      windows_(windows) {
  setWindowTitle("Koniec gry");
  setFont(VerdanaFont(12, true));
  setFixedSize(300, 223);
  PanelWinner = new QFrame(this);
  PanelWinner->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  PanelWinner->setGeometry(0, 0, 300, 89);
  InfoWinner = new QLabel(PanelWinner);
  InfoWinner->setTextFormat(Qt::PlainText);
  InfoWinner->setAlignment(Qt::AlignCenter);
  InfoWinner->setFont(VerdanaFont(13, true));
  InfoPosition = AddColumn(this, QPoint(9, 96), Qt::AlignHCenter);
  InfoName = AddColumn(this, QPoint(72, 96), Qt::AlignLeft);
  InfoPoints = AddColumn(this, QPoint(248, 96), Qt::AlignLeft);
  Bt_OK = new TFlatButton("OK", this);
  Bt_OK->setGeometry(0, 198, 300, 25);
  connect(Bt_OK, &TFlatButton::clicked, this, &TFormEnd::Bt_OKClick);
}

void TFormEnd::showEvent(QShowEvent* event) {
  FormShow();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  QDialog::showEvent(event);
}

void TFormEnd::FormShow() {
  const TGameSettings& settings = program_.Store.Settings;
  const std::vector<TStanding> standings = FinalStandings(program_.Game, settings);
  auto seatLine = [&](int seat) {
    return SeatName(settings, program_.GameSeatLists(), seat) + " (Gracz " + std::to_string(seat) + ")";
  };
  const bool tie = standings.size() > 1 && standings[0].Score == standings[1].Score;
  std::string winner = tie ? "Zwyci\xEAzcy: " : "Zwyci\xEAzca: ";
  std::string positions = "Pozycja\n";
  std::string names = "Gracz\n";
  std::string points = "Punkty\n";
  for (const TStanding& standing : standings) {
    if (standing.Winner) winner += "\n" + seatLine(standing.Seat);
    positions += std::to_string(standing.Position) + "\n";
    names += seatLine(standing.Seat) + "\n";
    points += std::to_string(standing.Score) + "\n";
  }
  SetSizedText(*InfoWinner, winner);
  InfoWinner->move((PanelWinner->width() - InfoWinner->width()) / 2,
                   (PanelWinner->height() - InfoWinner->height()) / 2);
  SetSizedText(*InfoPosition, positions);
  SetSizedText(*InfoName, names);
  SetSizedText(*InfoPoints, points);
}

// Every way of closing (OK, Escape, the close button) only hides it.
void TFormEnd::done(int result) {
  windows_.Game->setEnabled(true);
  QDialog::done(result);
}

void TFormEnd::ApplyColors(const TGameSettings& settings) {
  SetWidgetColor(*this, WindowsColor(settings.ColorBack));
  SetWidgetColor(*PanelWinner, WindowsColor(settings.ColorField));
  PaintButtons({Bt_OK}, WindowsColor(settings.ColorButton));
}

}  // namespace kem
