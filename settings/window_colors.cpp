/*
 * Colours plain widgets through their palette, and flat buttons and lists through their own
 * setters.
 */
#include "settings/window_colors.h"

#include <QWidget>

#include "widgets/flat_button.h"
#include "widgets/flat_combo_box.h"

namespace kem {

void SetWidgetColor(QWidget& widget, QColor color) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, color);
  // Entry fields and item views draw their background with Base, not Window.
  palette.setColor(QPalette::Base, color);
  widget.setPalette(palette);
  // Without this a plain child widget shows its parent's background instead.
  widget.setAutoFillBackground(true);
}

void PaintButtons(std::initializer_list<TFlatButton*> buttons, QColor color) {
  for (TFlatButton* button : buttons) button->SetColors(ButtonShades(color));
}

void PaintLists(std::initializer_list<TFlatComboBox*> lists, QColor field, QColor button) {
  for (TFlatComboBox* list : lists) {
    list->SetColor(field);
    list->SetArrowColor(button);
  }
}

}  // namespace kem
