// TLinkLabel: a label that acts as a link: hand pointer, underlined, Clicked on a
// left click or on Enter / Space while it has the keyboard focus.
#pragma once

#include <QLabel>

namespace kem {

class TLinkLabel : public QLabel {
  Q_OBJECT

 public:
  explicit TLinkLabel(QWidget* parent = nullptr);

 Q_SIGNALS:
  void Clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace kem
