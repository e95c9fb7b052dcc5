// The line beside the state text: while tiles are laid, the words the move forms, the
// ones missing from the dictionary in red (OK then turns the move into a pass, and the
// OK caption turns red to say so); with no words to show, why the player's last move
// was refused. It only ever shows the player's own move.
#pragma once

#include <QLabel>
#include <QString>
#include <vector>

#include "rules/move_evaluation.h"
#include "widgets/flat_button.h"

namespace kem {

class TWordsLine : public QLabel {
 public:
  // Beside `stateLine`, in the same row; it also marks `ok`.
  TWordsLine(QWidget* parent, QLabel& stateLine, TFlatButton& ok);

  void Show(const std::vector<TFormedWord>& words);
  // The reason of a refused move, kept until the player's next move is judged.
  void SetRefusal(const QString& reason) { refusal_ = reason; }
  void ClearRefusal() { refusal_.clear(); }
  const QString& Refusal() const { return refusal_; }

 private:
  void ShowText(const QString& text, bool unknown);

  QLabel& stateLine_;
  TFlatButton& ok_;
  QColor okText_;  // the OK caption's own colour
  QString refusal_;
};

}  // namespace kem
