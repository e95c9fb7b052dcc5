/*
 * Creates buttons and labels with captions converted to Qt strings and sets their geometry. The
 * parent widget owns each new control and deletes it, so callers must not.
 */
#include "widgets/form_controls.h"

#include <QLabel>

#include "widgets/flat_button.h"
#include "widgets/ui_text.h"

namespace kem {

TFlatButton* AddButton(QWidget* parent, std::string_view cp1250, QRect geometry) {
  auto* button = new TFlatButton(UiText(cp1250), parent);
  button->setGeometry(geometry);
  return button;
}

QLabel* AddLabel(QWidget* parent, std::string_view cp1250, QRect geometry) {
  auto* label = new QLabel(UiText(cp1250), parent);
  label->setTextFormat(Qt::PlainText);  // names from peers are never markup
  label->setGeometry(geometry);
  return label;
}

}  // namespace kem
