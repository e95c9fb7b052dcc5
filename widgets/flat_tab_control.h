// TFlatTabControl: a row of flat tabs over a body. The pages are ordinary child
// widgets placed below the tab row; the owner shows the page of the active tab
// when TabChanged arrives.
#pragma once

#include <QStringList>
#include <QWidget>

#include "widgets/flat_paint.h"

namespace kem {

class TFlatTabControl : public QWidget {
  Q_OBJECT

 public:
  explicit TFlatTabControl(QWidget* parent = nullptr);

  void AddTab(const QString& caption);
  int TabCount() const { return static_cast<int>(tabs_.size()); }
  int ActiveTab() const { return active_; }
  // Emits TabChanged when the tab is another one; out-of-range indexes are ignored.
  void SetActiveTab(int index);
  // Height of the tab row; the pages start there.
  int TabHeight() const;
  // Index of the tab at a point of the tab row, -1 for none.
  int TabAt(QPoint point) const;
  // A dot in the tab's caption: something new waits on that page. Out-of-range
  // indexes are ignored.
  void SetTabMarked(int index, bool marked);
  bool TabMarked(int index) const;
  // Where the dot of a marked tab is drawn.
  QRect MarkRect(int index) const;

  void SetColor(QColor color) { Recolor(*this, color_, color); }
  void SetUnselectedColor(QColor color) { Recolor(*this, unselectedColor_, color); }
  void SetBorderColor(QColor color) { Recolor(*this, borderColor_, color); }
  void SetMarkColor(QColor color) { Recolor(*this, markColor_, color); }

 Q_SIGNALS:
  void TabChanged(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QRect TabRect(int index) const;
  int TabPadding() const;

  QStringList tabs_;
  QList<bool> marked_;
  int active_ = -1;
  QColor color_{255, 255, 255};
  QColor unselectedColor_{224, 176, 0};
  QColor borderColor_{0, 0, 0};
  QColor markColor_{208, 0, 0};
};

}  // namespace kem
