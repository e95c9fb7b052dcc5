/*
 * Shows the game's moves as table rows and tells which fields belong to the row under the pointer.
 * Fill keeps a copy of the rows and builds the cells; the TRowFields helper made in the
 * constructor later looks into that copy by row number. The words column holds both an item, which
 * carries the tooltip, and a label over it, which shows the rich text.
 */
#include "screen/move_history_view.h"

#include <QHeaderView>
#include <QLabel>

#include "rules/move_text.h"
#include "screen/row_fields.h"
#include "widgets/ui_text.h"

namespace kem {
namespace {

QTableWidgetItem* Item(const QString& text, Qt::Alignment alignment) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(alignment | Qt::AlignVCenter);
  // Enabled and nothing more: the cell is drawn in normal colours but can be neither selected nor
  // edited.
  item->setFlags(Qt::ItemIsEnabled);
  return item;
}

QString WordsCell(const THistoryRow& row) {
  // A row that is not a move shows its kind instead of words. Fill picks the label's text format
  // by the same test, so the two must change together.
  if (row.Kind != "ruch") return QString::fromStdString(row.Kind);
  return QString::fromStdString(row.Square) + " " + HistoryWordsHtml(row.Words);
}

// The seat on a line of its own keeps the column narrow, leaving the words their room:
// "Komputer" over "(Gracz 2)".
QString PlayerCell(const std::string& player) {
  QString text = UiText(player);
  const qsizetype seat = text.lastIndexOf(" (Gracz ");
  // The space before the bracket becomes the line break. The last match is taken, so a name that
  // itself holds " (Gracz " is split only at its end; a match at 0 has no name before it and is
  // left alone.
  if (seat > 0) text[seat] = '\n';
  return text;
}

}  // namespace

QString HistoryWordsHtml(const std::string& cp1250Words) {
  QString html;
  for (const QChar letter : UiText(cp1250Words)) {
    // A word "kOt" comes out as a plain k, a red underlined o and a plain t.
    if (letter.isUpper()) {
      html += "<u><span style=\"color:#c00000\">" + QString(letter.toLower()) + "</span></u>";
    } else {
      html += QString(letter).toHtmlEscaped();
    }
  }
  return html;
}

TMoveHistoryView::TMoveHistoryView(QWidget* parent) : QTableWidget(0, colCount, parent) {
  setHorizontalHeaderLabels({"Nr", "Gracz", UiText("S\xB3owa"), "Pkt", "Razem"});
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  horizontalHeader()->setSectionResizeMode(colWords, QHeaderView::Stretch);
  horizontalHeader()->setMinimumSectionSize(20);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::NoSelection);
  setTextElideMode(Qt::ElideRight);
  setWordWrap(false);
  Pointed = new TRowFields(*this, [this](int row) {
    // rows_ is read at the time of the call, so the answer fits the latest Fill; a row outside it
    // has no fields.
    if (row < 0 || row >= static_cast<int>(rows_.size())) return std::vector<int>{};
    const THistoryRow& move = rows_[static_cast<std::size_t>(row)];
    return MoveWordFields(move.Square + " " + move.Words);
  });
}

void TMoveHistoryView::Fill(const std::vector<THistoryRow>& rows) {
  rows_ = rows;
  setRowCount(static_cast<int>(rows.size()));
  for (int i = 0; i < rowCount(); ++i) {
    const THistoryRow& row = rows[static_cast<std::size_t>(i)];
    setItem(i, colNumber, Item(QString::number(row.Number), Qt::AlignRight));
    QTableWidgetItem* player = Item(PlayerCell(row.Player), Qt::AlignLeft);
    player->setToolTip(UiText(row.Player));
    setItem(i, colPlayer, player);
    // The view, not the label, follows the pointer and tells the row's tooltip.
    QTableWidgetItem* tip = Item({}, Qt::AlignLeft);
    tip->setToolTip(UiText(row.Words));
    setItem(i, colWords, tip);
    auto* words = new QLabel(WordsCell(row));
    words->setTextFormat(row.Kind == "ruch" ? Qt::RichText : Qt::PlainText);
    words->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The table takes ownership of the label and disposes of the one an earlier Fill put in this
    // cell.
    setCellWidget(i, colWords, words);
    setItem(i, colPoints, Item(QString::number(row.Points), Qt::AlignRight));
    setItem(i, colTotal, Item(QString::number(row.Total), Qt::AlignRight));
  }
  if (rowCount() > 0) scrollToItem(item(rowCount() - 1, colNumber));
}

}  // namespace kem
