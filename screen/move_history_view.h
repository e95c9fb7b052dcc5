// The game window's table of moves beside the record: number, player, words, points
// and the player's running total. A blank's letter is underlined in red, so that it
// is told from a tile at a glance.
#pragma once

#include <QTableWidget>
#include <vector>

#include "rules/history_table.h"

namespace kem {

class TRowFields;

// The words of a row as rich text: letters as the record writes them, a blank's
// letter (upper case there) in lower case, underlined and red.
QString HistoryWordsHtml(const std::string& cp1250Words);

class TMoveHistoryView : public QTableWidget {
  Q_OBJECT

 public:
  explicit TMoveHistoryView(QWidget* parent);

  // Shows `rows`, the newest in sight.
  void Fill(const std::vector<THistoryRow>& rows);
  // The fields of the word of the row under the pointer.
  TRowFields* Pointed;

  enum Column { colNumber, colPlayer, colWords, colPoints, colTotal, colCount };

 private:
  std::vector<THistoryRow> rows_;
};

}  // namespace kem
