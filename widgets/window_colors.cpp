/*
 * Spreads the scheme's colours over windows, buttons and drop-down lists. Plain widgets take them
 * through their palette, the flat controls through their own setters.
 */
#include "widgets/window_colors.h"

#include <QAbstractItemView>
#include <QWidget>

#include "widgets/flat_button.h"
#include "widgets/flat_combo_box.h"

namespace kem {

void SetWidgetColor(QWidget& widget, QColor color) {
  // A changed copy of the current palette, so the other roles keep their colours.
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, color);
  palette.setColor(QPalette::Base, color);
  widget.setPalette(palette);
  // Without this a plain child widget would let its parent's background show through.
  widget.setAutoFillBackground(true);
}

void PaintButtons(std::initializer_list<TFlatButton*> buttons, QColor color) {
  for (TFlatButton* button : buttons) button->SetColors(ButtonShades(color));
}

void PaintLists(std::initializer_list<TFlatComboBox*> lists, QColor field, QColor button) {
  for (TFlatComboBox* list : lists) {
    list->SetColor(field);
    list->SetArrowColor(button);
    // The opened list, a window of its own, in the same colours as the closed one.
    QPalette palette = list->view()->palette();
    // The closed list paints from its own colour fields, so setting those does not reach the
    // view's palette.
    palette.setColor(QPalette::Base, field);
    palette.setColor(QPalette::Window, field);
    palette.setColor(QPalette::Highlight, button);
    palette.setColor(QPalette::HighlightedText, Qt::black);
    list->view()->setPalette(palette);
  }
}

}  // namespace kem
