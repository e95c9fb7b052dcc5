#include "screen/form_end.h"

#include <QGuiApplication>
#include <algorithm>
#include <QScreen>

#include "app/program.h"
#include "rules/end_of_game.h"
#include "screen/form_game.h"
#include "screen/game_help_panel.h"
#include "settings/window_colors.h"
#include "widgets/elided_text.h"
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

// Room for a name with its seat: from the name column to the points column, and the
// winner panel less a margin.
constexpr int kNameWidth = 248 - 72 - 6;
constexpr int kWinnerWidth = 300 - 10;
constexpr QChar kEllipsis(0x2026);

void SetSizedText(QLabel& label, const QString& text) {
  label.setText(text);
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
  InfoHints = AddColumn(this, QPoint(9, 178), Qt::AlignLeft);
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
  const QFontMetrics nameMetrics(InfoName->font());
  const QFontMetrics winnerMetrics(InfoWinner->font());
  QStringList wholeNames;
  auto seatLine = [&](int seat, const QFontMetrics& metrics, int width) {
    const QString name = UiText(SeatName(settings, program_.GameSeatLists(), seat));
    const QString suffix = " (Gracz " + QString::number(seat) + ")";
    return ElidedName(metrics, name, suffix, width);
  };
  const bool tie = standings.size() > 1 && standings[0].Score == standings[1].Score;
  QString winner = UiText(tie ? "Zwyci\xEAzcy: " : "Zwyci\xEAzca: ");
  QString positions = "Pozycja\n";
  QString names = "Gracz\n";
  QString points = "Punkty\n";
  for (const TStanding& standing : standings) {
    if (standing.Winner) winner += "\n" + seatLine(standing.Seat, winnerMetrics, kWinnerWidth);
    positions += QString::number(standing.Position) + "\n";
    names += seatLine(standing.Seat, nameMetrics, kNameWidth) + "\n";
    points += QString::number(standing.Score) + "\n";
    wholeNames << UiText(SeatName(settings, program_.GameSeatLists(), standing.Seat)) + " (Gracz " +
                      QString::number(standing.Seat) + ")";
  }
  SetSizedText(*InfoWinner, winner);
  InfoWinner->move((PanelWinner->width() - InfoWinner->width()) / 2,
                   (PanelWinner->height() - InfoWinner->height()) / 2);
  SetSizedText(*InfoPosition, positions);
  SetSizedText(*InfoName, names);
  SetSizedText(*InfoPoints, points);
  // The whole names, for those cut to their column.
  const QString whole = wholeNames.join("\n");
  InfoName->setToolTip(names.contains(kEllipsis) ? whole : QString());
  InfoWinner->setToolTip(winner.contains(kEllipsis) ? whole : QString());
  ShowHintsUsed(standings);
}

void TFormEnd::ShowHintsUsed(const std::vector<TStanding>& standings) {
  const std::array<int, kSeats>& used = windows_.Game->Help->HintsUsed();
  std::string hints;
  for (const TStanding& standing : standings) {
    hints += (hints.empty() ? "Podpowiedzi: " : ", ") + std::string("Gracz ") + std::to_string(standing.Seat) +
             " - " + std::to_string(used[standing.Seat - 1]);
  }
  SetSizedText(*InfoHints, UiText(hints));
  InfoHints->setVisible(std::any_of(used.begin(), used.end(), [](int n) { return n > 0; }));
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
