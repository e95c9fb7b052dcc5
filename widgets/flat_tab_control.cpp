/*
 * Keeps a row of captions with one active tab and paints the row and the body below it. Clicks go
 * through TabAt and arrow keys step from the active tab; both end in SetActiveTab, which ignores
 * bad indexes and emits the signal. Painting, hit testing and the marks all take their geometry
 * from TabRect, so they agree with each other.
 */
#include "widgets/flat_tab_control.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "widgets/flat_paint.h"

namespace kem {
namespace {

constexpr int kTabSpacing = 1;
constexpr int kTabPadding = 12;
constexpr int kLeastTabPadding = 4;

}  // namespace

TFlatTabControl::TFlatTabControl(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
}

void TFlatTabControl::AddTab(const QString& caption) {
  tabs_.append(caption);
  // Grows together with tabs_, since both lists are read with the same index.
  marked_.append(false);
  // The first tab becomes active without TabChanged, so the owner has to show its page itself.
  if (active_ < 0) active_ = 0;
  update();
}

void TFlatTabControl::SetActiveTab(int index) {
  if (index < 0 || index >= TabCount() || index == active_) return;
  active_ = index;
  update();
  // Emitted last, so a slot that asks for ActiveTab() already gets the new index.
  Q_EMIT TabChanged(index);
}

void TFlatTabControl::SetTabMarked(int index, bool marked) {
  if (index < 0 || index >= TabCount() || marked_[index] == marked) return;
  marked_[index] = marked;
  update();
}

bool TFlatTabControl::TabMarked(int index) const {
  return index >= 0 && index < TabCount() && marked_[index];
}

// In the caption's right padding, so that a mark never changes the tab's width.
QRect TFlatTabControl::MarkRect(int index) const {
  const QRect tab = TabRect(index);
  const int padding = TabPadding();
  // A third of the tab's height, held within the padding but at least 4: padding 12 and height 21
  // give min(8, 7) = 7.
  const int size = std::max(4, std::min(padding - 4, tab.height() / 3));
  return QRect(tab.right() - padding / 2 - size / 2, tab.center().y() - size / 2 + 1, size, size);
}

int TFlatTabControl::TabHeight() const { return fontMetrics().height() + 4; }

// The captions' margin: the full one while every tab fits, else as much as lets them
// all fit, so that no caption is cut off at the control's edge.
int TFlatTabControl::TabPadding() const {
  int captions = 0;
  for (const QString& caption : tabs_) captions += fontMetrics().horizontalAdvance(caption) + kTabSpacing;
  if (tabs_.isEmpty()) return kTabPadding;
  // Each tab has padding on both sides, hence the 2. With a width of 300, three tabs and 240 taken
  // by captions and spacing, 60 / 6 gives 10. The check for no tabs must come first, or this would
  // divide by zero.
  const int fitting = (width() - captions) / (2 * static_cast<int>(tabs_.size()));
  return std::clamp(fitting, kLeastTabPadding, kTabPadding);
}

// Adds up the widths of the tabs before this one. Nothing is cached, so the result follows changes
// of width, font and captions. The index must name an existing tab.
QRect TFlatTabControl::TabRect(int index) const {
  const int padding = TabPadding();
  int left = 0;
  for (int i = 0; i < index; ++i) {
    left += fontMetrics().horizontalAdvance(tabs_[i]) + 2 * padding + kTabSpacing;
  }
  const int width = fontMetrics().horizontalAdvance(tabs_[index]) + 2 * padding;
  return QRect(left, 0, width, TabHeight());
}

int TFlatTabControl::TabAt(QPoint point) const {
  for (int i = 0; i < TabCount(); ++i) {
    // The one-pixel gap between two tabs belongs to neither, so a point there gives -1.
    if (TabRect(i).contains(point)) return i;
  }
  return -1;
}

void TFlatTabControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int tabHeight = TabHeight();
  // Starts on the tabs' last pixel row, so that their bottom borders and the body's top border
  // share one line.
  const QRect body(0, tabHeight - 1, width(), height() - tabHeight + 1);
  painter.fillRect(body, color_);
  DrawFrame(painter, body, borderColor_);

  painter.setFont(font());
  for (int i = 0; i < TabCount(); ++i) {
    const bool active = i == active_;
    // Inactive tabs are drawn 2 pixels lower, which makes the active one stand out; TabAt still
    // counts those 2 pixels as part of the tab.
    const QRect tab = TabRect(i).adjusted(0, active ? 0 : 2, 0, 0);
    painter.fillRect(tab, active ? color_ : unselectedColor_);
    DrawFrame(painter, tab, borderColor_);
    if (active) {  // the active tab opens into the body
      painter.setPen(color_);
      // Paints over the shared border line, but stays between the tab's side borders.
      painter.drawLine(tab.left() + 1, body.top(), tab.right() - 1, body.top());
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(tab, Qt::AlignCenter, tabs_[i]);
    if (marked_[i]) {
      painter.save();
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(Qt::NoPen);
      painter.setBrush(markColor_);
      painter.drawEllipse(MarkRect(i));
      painter.restore();
    }
    if (active && hasFocus()) DrawFocusMark(painter, tab.adjusted(2, 2, -2, -2), borderColor_);
  }
}

void TFlatTabControl::mousePressEvent(QMouseEvent* event) {
  const int index = TabAt(event->position().toPoint());
  if (index >= 0) SetActiveTab(index);
  QWidget::mousePressEvent(event);
}

void TFlatTabControl::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Left) {
    // From the first tab this asks for -1, which SetActiveTab ignores, so the selection stops at
    // either end instead of wrapping round.
    SetActiveTab(active_ - 1);
  } else if (event->key() == Qt::Key_Right) {
    SetActiveTab(active_ + 1);
  } else {
    QWidget::keyPressEvent(event);
  }
}

}  // namespace kem
