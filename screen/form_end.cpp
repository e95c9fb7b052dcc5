#include "screen/form_end.h"

#include <QApplication>
#include <QGuiApplication>
#include <algorithm>
#include <QScreen>

#include "rules/end_of_game.h"
#include "screen/form_analysis.h"
#include "screen/form_game.h"
#include "screen/game_help_panel.h"
#include "session/game_session.h"
#include "widgets/elided_text.h"
#include "widgets/flat_colors.h"
#include "widgets/fonts.h"
#include "widgets/message_boxes.h"
#include "widgets/ui_text.h"
#include "widgets/window_colors.h"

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
// Wider than the points alone by the column of what the end took or gave.
constexpr int kWidth = 372;
constexpr int kWinnerWidth = kWidth - 10;
constexpr int kButtonWidth = kWidth / 3;
constexpr QChar kEllipsis(0x2026);
constexpr int kHeight = 223;
constexpr int kChartHeight = 240;

void SetSizedText(QLabel& label, const QString& text) {
  label.setText(text);
  label.adjustSize();
}

}  // namespace

TFormEnd::TFormEnd(TGameSession& session, TMessageBoxes& boxes, TFormGame& game, TFormAnalysis& analysis)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      session_(session),
      boxes_(boxes),
      game_(game),
      analysis_(analysis) {
  session_.Watch(*this);
  setWindowTitle("Koniec gry");
  setFont(VerdanaFont(12, true));
  setFixedSize(kWidth, kHeight);
  PanelWinner = new QFrame(this);
  PanelWinner->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  PanelWinner->setGeometry(0, 0, kWidth, 89);
  InfoWinner = new QLabel(PanelWinner);
  InfoWinner->setTextFormat(Qt::PlainText);
  InfoWinner->setAlignment(Qt::AlignCenter);
  InfoWinner->setFont(VerdanaFont(13, true));
  InfoPosition = AddColumn(this, QPoint(9, 96), Qt::AlignHCenter);
  InfoName = AddColumn(this, QPoint(72, 96), Qt::AlignLeft);
  InfoPoints = AddColumn(this, QPoint(248, 96), Qt::AlignLeft);
  InfoAdjustment = AddColumn(this, QPoint(304, 96), Qt::AlignRight);
  InfoAdjustment->setToolTip(UiText("Litery, kt\xF3re zosta\xB3y na stojaku, i punkty za wyj\x9C" "cie"));
  InfoHints = AddColumn(this, QPoint(9, 178), Qt::AlignLeft);
  Bt_OK = new TFlatButton("OK", this);
  Bt_OK->setGeometry(0, 198, kButtonWidth, 25);
  Bt_Rematch = new TFlatButton(UiText("Rewan\xBF"), this);
  Bt_Rematch->setGeometry(kButtonWidth, 198, kButtonWidth, 25);
  Bt_Analysis = new TFlatButton("Analiza gry", this);
  Bt_Analysis->setGeometry(2 * kButtonWidth, 198, kWidth - 2 * kButtonWidth, 25);
  Bt_Analysis->setToolTip(UiText("Ka\xBF" "dy ruch por\xF3wnany z najlepszym, jaki by\xB3 mo\xBFliwy"));
  // In the winner panel's corner, above the winner text's first line, which is short.
  Bt_Chart = new TFlatButton("Wykres", PanelWinner);
  Bt_Chart->setFont(VerdanaFont(11, true));
  Bt_Chart->setGeometry(kWidth - 66, 2, 64, 17);
  Bt_Chart->setToolTip(UiText("Punkty graczy ruch po ruchu"));
  Chart = new TScoreChart(this);
  Chart->setGeometry(0, kHeight, kWidth, kChartHeight);
  Chart->hide();
  connect(Bt_OK, &TFlatButton::clicked, this, &TFormEnd::Bt_OKClick);
  connect(Bt_Rematch, &TFlatButton::clicked, this, &TFormEnd::Bt_RematchClick);
  connect(Bt_Analysis, &TFlatButton::clicked, this, &TFormEnd::Bt_AnalysisClick);
  connect(Bt_Chart, &TFlatButton::clicked, this, &TFormEnd::Bt_ChartClick);
}

void TFormEnd::showEvent(QShowEvent* event) {
  FormShow();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  QDialog::showEvent(event);
}

void TFormEnd::FormShow() {
  const TGameSettings& settings = session_.Store.Settings;
  const std::vector<TStanding> standings = FinalStandings(session_.Game, settings);
  const QFontMetrics nameMetrics(InfoName->font());
  const QFontMetrics winnerMetrics(InfoWinner->font());
  QStringList wholeNames;
  auto seatLine = [&](int seat, const QFontMetrics& metrics, int width) {
    const QString name = UiText(SeatName(settings, session_.GameSeatLists(), seat));
    const QString suffix = " (Gracz " + QString::number(seat) + ")";
    return ElidedName(metrics, name, suffix, width);
  };
  const bool tie = standings.size() > 1 && standings[0].Score == standings[1].Score;
  QString winner = UiText(tie ? "Zwyci\xEAzcy: " : "Zwyci\xEAzca: ");
  QString positions = "Pozycja\n";
  QString names = "Gracz\n";
  QString points = "Punkty\n";
  QString adjustments = "Koniec\n";
  for (const TStanding& standing : standings) {
    if (standing.Winner) winner += "\n" + seatLine(standing.Seat, winnerMetrics, kWinnerWidth);
    positions += QString::number(standing.Position) + "\n";
    names += seatLine(standing.Seat, nameMetrics, kNameWidth) + "\n";
    points += QString::number(standing.Score) + "\n";
    adjustments += (standing.Adjustment > 0 ? "+" : "") + QString::number(standing.Adjustment) + "\n";
    wholeNames << UiText(SeatLabel(settings, session_.GameSeatLists(), standing.Seat));
  }
  SetSizedText(*InfoWinner, winner);
  InfoWinner->move((PanelWinner->width() - InfoWinner->width()) / 2,
                   (PanelWinner->height() - InfoWinner->height()) / 2);
  SetSizedText(*InfoPosition, positions);
  SetSizedText(*InfoName, names);
  SetSizedText(*InfoPoints, points);
  SetSizedText(*InfoAdjustment, adjustments);
  InfoAdjustment->move(kWidth - 8 - InfoAdjustment->width(), InfoAdjustment->y());
  Bt_Rematch->setEnabled(RematchAllowed());
  Bt_Analysis->setEnabled(AnalysisAllowed());
  // The whole names, for those cut to their column.
  const QString whole = wholeNames.join("\n");
  InfoName->setToolTip(names.contains(kEllipsis) ? whole : QString());
  InfoWinner->setToolTip(winner.contains(kEllipsis) ? whole : QString());
  ShowHintsUsed(standings);
  ShowChart(!Chart->isHidden());
}

void TFormEnd::ShowHintsUsed(const std::vector<TStanding>& standings) {
  const std::array<int, kSeats>& used = game_.Help->HintsUsed();
  const TGameSettings& settings = session_.Store.Settings;
  std::string hints;
  for (const TStanding& standing : standings) {
    if (ComputerSeat(settings, standing.Seat)) continue;
    hints += (hints.empty() ? "Podpowiedzi: " : ", ") + SeatLabel(settings, session_.GameSeatLists(), standing.Seat) +
             " - " + std::to_string(used[standing.Seat - 1]);
  }
  SetSizedText(*InfoHints, UiText(hints));
  InfoHints->setVisible(std::any_of(used.begin(), used.end(), [](int n) { return n > 0; }));
}

// A client of a session cannot start a game; the host and a game at this computer can.
TFormEnd::~TFormEnd() { session_.Unwatch(*this); }

// A question asked before the end no longer matters: it is answered No, so that it
// and the results never wait on each other. Another dialog of the game window (saving
// the record) ends first, and the results follow it.
void TFormEnd::GameEnded() {
  if (boxes_.CloseQuestion) boxes_.CloseQuestion();
  if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      dialog && game_.isAncestorOf(dialog)) {
    connect(dialog, &QDialog::finished, this, [this] {
      if (game_.isVisible() && session_.Game.GameOver) GameEnded();
    }, Qt::SingleShotConnection);
    return;
  }
  game_.setEnabled(false);
  show();
}

void TFormEnd::StateChanged(const TSessionEvent& event) {
  if (event.Change == TSessionChange::GameClosed && isVisible()) Bt_OKClick();
}

bool TFormEnd::RematchAllowed() const { return session_.Role != NetRole::Client; }

// The same seats again: the results and the game close as by "OK" and "Zakończ" (which
// tells the session's clients), and a game starts with what the menu shows.
void TFormEnd::Bt_RematchClick() {
  if (!RematchAllowed()) return;
  accept();
  session_.StopGameWithNotice();
  session_.StartNewGame(TGameSession::NewSeed());
}

bool TFormEnd::AnalysisAllowed() const { return session_.Words->Count > 0 && !session_.Record.Moves.empty(); }

std::array<std::string, kSeats> TFormEnd::SeatNames() const {
  std::array<std::string, kSeats> names;
  for (int seat = 1; seat <= kSeats; ++seat) {
    names[seat - 1] = SeatName(session_.Store.Settings, session_.GameSeatLists(), seat);
  }
  return names;
}

void TFormEnd::Bt_AnalysisClick() {
  if (!AnalysisAllowed()) return;
  analysis_.Analyse(session_.Record, session_.Game, SeatNames(), session_.Words, session_.WordGraphs());
}

void TFormEnd::Bt_ChartClick() { ShowChart(Chart->isHidden()); }

// Drawn afresh at every showing; the window keeps its place on the screen as it grows.
void TFormEnd::ShowChart(bool shown) {
  if (shown) Chart->ShowGame(session_.Record, session_.Game, SeatNames());
  Chart->setVisible(shown);
  setFixedSize(kWidth, kHeight + (shown ? kChartHeight : 0));
}

// Every way of closing (OK, Escape, the close button) only hides it.
void TFormEnd::done(int result) {
  game_.setEnabled(true);
  QDialog::done(result);
}

void TFormEnd::ApplyColors(const TGameSettings& settings) {
  SetWidgetColor(*this, WindowsColor(settings.ColorBack));
  SetWidgetColor(*PanelWinner, WindowsColor(settings.ColorField));
  PaintButtons({Bt_OK, Bt_Rematch, Bt_Analysis, Bt_Chart}, WindowsColor(settings.ColorButton));
}

}  // namespace kem
