// Placing the windows' controls at their designed geometry, captions in Windows-1250.
#pragma once

#include <QRect>
#include <string_view>

class QLabel;
class QWidget;

namespace kem {

class TFlatButton;

TFlatButton* AddButton(QWidget* parent, std::string_view cp1250, QRect geometry);
QLabel* AddLabel(QWidget* parent, std::string_view cp1250, QRect geometry);

}  // namespace kem
