/*
 * Reviews a game's moves on a worker thread and shows the results in a dialog. Analyse stops any
 * earlier review, resets the widgets and starts the thread, which obtains the word graph and then
 * posts one result for each move and a closing call back to the dialog's own thread. TurnReviewed
 * adds a row and refreshes the totals; ReviewEnded joins the thread and announces the end. The two
 * threads share only the cancel flag, and each posted call carries its review's number, so that
 * late results of a stopped review are ignored.
 */
#include "screen/form_analysis.h"

#include <QHeaderView>

#include "rules/move_text.h"
#include "rules/seats.h"
#include "screen/move_value_text.h"
#include "widgets/elided_text.h"
#include "widgets/fonts.h"
#include "widgets/ui_text.h"

namespace kem {
namespace {

constexpr int kWidth = 620;
constexpr int kHeight = 440;
constexpr int kTotalsHeight = 4 * 17;
constexpr int kChartHeight = 260;
constexpr int kColumns = 7;
constexpr int kValueColumn = 3;  // the played move's value, beside its score

// The review's own stop: closing the dialog, or a new review.
class TCancelControl final : public TScanControl {
 public:
  explicit TCancelControl(const std::atomic<bool>& cancel) : cancel_(cancel) {}
  bool StopRequested() override { return cancel_; }

 private:
  // Refers to the dialog's flag, so the dialog must outlive the worker; Stop in the destructor
  // sees to that.
  const std::atomic<bool>& cancel_;
};

// The caller hands the item to the table, which then owns it. Leaving out the editable flag keeps
// the cells read-only.
QTableWidgetItem* Cell(const QString& text, bool number) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  if (number) {
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  } else {
    item->setToolTip(text);
  }
  return item;
}

}  // namespace

TFormAnalysis::TFormAnalysis() : QDialog(nullptr, Qt::Dialog) {
  setWindowTitle("Analiza gry");
  setFont(VerdanaFont(11, false));
  setFixedSize(kWidth, kHeight);
  setModal(true);
  InfoState = new QLabel(this);
  InfoState->setGeometry(8, 6, kWidth - 16, 18);
  InfoState->setFont(VerdanaFont(12, true));
  Progress = new QProgressBar(this);
  Progress->setGeometry(8, 28, kWidth - 16, 16);
  Progress->setFormat(UiText("%v z %m ruch\xF3w"));
  MoveTable = new QTableWidget(0, kColumns, this);
  // The table ends at 334, the totals run from 338 to 406, and the close button starts at 415.
  MoveTable->setGeometry(8, 50, kWidth - 16, kHeight - 50 - kTotalsHeight - 38);
  MoveTable->setHorizontalHeaderLabels(
      {"Gracz", "Zagrany ruch", "Pkt", UiText("Warto\x9C\xE6"), "Najlepszy ruch", "Pkt", "Strata"});
  MoveTable->horizontalHeaderItem(kValueColumn)
      ->setToolTip(UiText("Punkty i to, co zostaje na stojaku, w ocenie poziomu 6"));
  MoveTable->verticalHeader()->setDefaultSectionSize(20);
  MoveTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  MoveTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The two moves share what the name and the numbers leave; a long move is cut, and
  // whole in its tooltip.
  const int widths[kColumns] = {140, 0, 40, 56, 0, 40, 52};
  for (int column = 0; column < kColumns; ++column) {
    const bool stretched = widths[column] == 0;
    MoveTable->horizontalHeader()->setSectionResizeMode(column, stretched ? QHeaderView::Stretch : QHeaderView::Fixed);
    if (!stretched) MoveTable->setColumnWidth(column, widths[column]);
  }
  InfoTotals = new QLabel(this);
  InfoTotals->setTextFormat(Qt::PlainText);
  InfoTotals->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  InfoTotals->setGeometry(8, kHeight - kTotalsHeight - 34, kWidth - 16, kTotalsHeight);
  Bt_Close = new TFlatButton("Zamknij", this);
  Bt_Close->setGeometry(0, kHeight - 25, kWidth, 25);
  connect(Bt_Close, &TFlatButton::clicked, this, &QDialog::reject);
  // At the end of the state line, whose texts are short.
  Bt_Chart = new TFlatButton("Wykres", this);
  Bt_Chart->setGeometry(kWidth - 8 - 80, 4, 80, 20);
  Bt_Chart->setToolTip(UiText("Punkty graczy ruch po ruchu"));
  connect(Bt_Chart, &TFlatButton::clicked, this, &TFormAnalysis::Bt_ChartClick);
  Chart = new TScoreChart(this);
  Chart->setGeometry(0, kHeight, kWidth, kChartHeight);
  Chart->hide();
}

TFormAnalysis::~TFormAnalysis() { Stop(); }

// What the stopped review posted before it saw the stop is dropped with its number.
void TFormAnalysis::Stop() {
  // The flag must be lowered only after the join, or the worker could miss it and run on. The wait
  // can last as long as one move's review, because ReviewTurn is given no stop control.
  cancel_ = true;
  if (worker_.joinable()) worker_.join();
  cancel_ = false;
  ended_ = true;
  // Calls already queued carry the old number and fail the check in TurnReviewed and ReviewEnded.
  ++run_;
}

void TFormAnalysis::done(int result) {
  Stop();
  QDialog::done(result);
}

void TFormAnalysis::Analyse(const TGameRecord& record, const TGameState& now,
                            const std::array<std::string, kSeats>& names, std::shared_ptr<const TWordStore> words,
                            std::shared_ptr<TWordGraphSource> graphs) {
  Stop();
  Chart->ShowGame(record, now, names);
  // Keeps the chart open or closed as it was. isHidden is asked because isVisible is also false
  // while the dialog itself is not shown.
  ShowChart(!Chart->isHidden());
  // Taken after Stop has raised the number, so this review's calls match run_ until the next Stop.
  const std::uint64_t run = run_;
  ended_ = false;
  names_ = names;
  moves_ = record.Moves.size();
  turns_.clear();
  MoveTable->setRowCount(0);
  InfoTotals->clear();
  InfoState->setText(UiText("Przygotowanie s\xB3ownika..."));
  Progress->setRange(0, static_cast<int>(moves_));
  Progress->setValue(0);
  show();
  raise();
  // The thread keeps its own copies, and the graph's maker alive, for as long as it runs.
  worker_ = std::thread([this, run, moves = record.Moves, words = std::move(words), graphs = std::move(graphs)] {
    TCancelControl control(cancel_);
    const std::optional<std::shared_ptr<const TWordGraph>> graph = graphs->GraphFor(words, control);
    if (graph && *graph) {
      for (const TPlayedMove& played : moves) {
        if (cancel_) return;
        const TTurnReview review = ReviewTurn(played.Before, played.Move, **graph);
        // Widgets may be touched only on the dialog's thread, so the result is copied into a
        // queued call and handled there in the order posted.
        QMetaObject::invokeMethod(this, [this, run, review] { TurnReviewed(run, review); }, Qt::QueuedConnection);
      }
    }
    // A stopped review posts no end, so AnalysisEnded is not emitted for it.
    if (cancel_) return;
    const bool reviewed = graph && *graph;
    QMetaObject::invokeMethod(this, [this, run, reviewed] { ReviewEnded(run, reviewed); }, Qt::QueuedConnection);
  });
}

void TFormAnalysis::Bt_ChartClick() { ShowChart(Chart->isHidden()); }

void TFormAnalysis::ShowChart(bool shown) {
  Chart->setVisible(shown);
  setFixedSize(kWidth, kHeight + (shown ? kChartHeight : 0));
}

void TFormAnalysis::TurnReviewed(std::uint64_t run, const TTurnReview& review) {
  // run_ is read and changed on the dialog's thread alone, so it needs no lock.
  if (run != run_) return;
  turns_.push_back(review);
  InfoState->setText(UiText("Analiza ruch\xF3w..."));
  Progress->setValue(static_cast<int>(turns_.size()));
  AddRow(review);
  ShowTotals();
}

void TFormAnalysis::ReviewEnded(std::uint64_t run, bool reviewed) {
  if (run != run_) return;
  ended_ = true;
  // The worker posts this call as its last act, so the join hardly waits.
  if (worker_.joinable()) worker_.join();
  if (!reviewed) {
    InfoState->setText(UiText("Tego s\xB3ownika nie da si\xEA u\xBFy\xE6 do analizy"));
  } else {
    // The literals are split after \xBF because a hex escape takes in every hex digit that
    // follows, and the next letters, "ad" and "d", would count as such.
    InfoState->setText(UiText(moves_ == 0 ? "Nie by\xB3o jeszcze \xBF" "adnego ruchu"
                                          : "Gotowe: ka\xBF" "dy ruch por\xF3wnany z najlepszym z jego liter"));
  }
  emit AnalysisEnded();
}

void TFormAnalysis::AddRow(const TTurnReview& review) {
  const int row = MoveTable->rowCount();
  MoveTable->insertRow(row);
  // A long name is cut, never the seat that tells two of one name apart.
  const QString name = UiText(names_[review.Seat - 1]);
  const QString seat = UiText(SeatLabel("", review.Seat));
  QTableWidgetItem* cell = Cell(ElidedName(MoveTable->fontMetrics(), name, seat, MoveTable->columnWidth(0) - 8), false);
  // Replaces the tooltip set by Cell, which holds the shortened text, with the full name and seat.
  cell->setToolTip(name + seat);
  MoveTable->setItem(row, 0, cell);
  MoveTable->setItem(row, 1, Cell(UiText(MoveLineText(review.PlayedText)), false));
  MoveTable->setItem(row, 2, Cell(QString::number(review.Played), true));
  QTableWidgetItem* value = Cell(MoveValueText(review.PlayedValue), true);
  value->setToolTip(UiText("Najlepsza warto\x9C\xE6: ") + MoveValueText(review.BestValue));
  MoveTable->setItem(row, kValueColumn, value);
  MoveTable->setItem(row, 4, Cell(UiText(MoveLineText(review.BestText)), false));
  MoveTable->setItem(row, 5, Cell(QString::number(review.Best), true));
  QTableWidgetItem* missed = Cell(QString::number(review.Missed()), true);
  // Dark red marks only moves that scored less than the best one; zero or a negative difference
  // keeps the normal colour.
  if (review.Missed() > 0) missed->setForeground(QColor(0x80, 0, 0));
  MoveTable->setItem(row, 6, missed);
}

// "Ala (Gracz 1): 152 z 180 pkt (84%), ruchów: 25, strata wartości: 37,5" for every
// seat that moved.
void TFormAnalysis::ShowTotals() {
  QStringList lines;
  // The totals are worked out afresh from all turns so far, so they stay right after each new row.
  for (const TSeatReview& seat : ReviewSeats(turns_)) {
    lines << UiText(SeatLabel(names_[seat.Seat - 1], seat.Seat) + ": " +
                    std::to_string(seat.Played) + " z " + std::to_string(seat.Best) + " pkt (" +
                    std::to_string(seat.Percent()) + "%), ruch\xF3w: " + std::to_string(seat.Turns) +
                    ", strata warto\x9C" "ci: ") +
                 MoveValueText(seat.MissedValue);
  }
  InfoTotals->setText(lines.join("\n"));
}

}  // namespace kem
