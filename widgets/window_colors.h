// Painting windows from the settings' three colours (the options' colour scheme).
#pragma once

#include <QColor>
#include <initializer_list>

class QWidget;

namespace kem {

class TFlatButton;
class TFlatComboBox;

// The widget's background and its fields (edits, lists, logs) in `color`; children
// without a colour of their own take it too.
void SetWidgetColor(QWidget& widget, QColor color);

// Flat buttons in the shades of the button colour.
void PaintButtons(std::initializer_list<TFlatButton*> buttons, QColor color);

// Drop-down lists: the field in the field colour, the arrow in the button colour.
void PaintLists(std::initializer_list<TFlatComboBox*> lists, QColor field, QColor button);

}  // namespace kem
