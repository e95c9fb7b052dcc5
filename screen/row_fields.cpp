/*
 * Follows the pointer over the rows of an item view and emits the fields of the row beneath it.
 * Events of the viewport pass through eventFilter, FieldsAt asks the caller's function, and Point
 * emits only when the fields differ from the last ones.
 */
#include "screen/row_fields.h"

#include <QEvent>
#include <QMouseEvent>

namespace kem {

TRowFields::TRowFields(QAbstractItemView& view, TFieldsOfRow fields)
    : QObject(&view), view_(view), fields_(std::move(fields)) {
  // Without tracking, moves would arrive only while a button is held.
  view_.viewport()->setMouseTracking(true);
  view_.viewport()->installEventFilter(this);
}

std::vector<int> TRowFields::FieldsAt(QPoint point) const {
  const QModelIndex index = view_.indexAt(point);
  return index.isValid() ? fields_(index.row()) : std::vector<int>{};
}

bool TRowFields::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) Point(FieldsAt(static_cast<QMouseEvent*>(event)->position().toPoint()));
  // No further move comes once the pointer is gone or the view hidden, so the fields are cleared
  // here.
  if (event->type() == QEvent::Leave || event->type() == QEvent::Hide) Point({});
  return QObject::eventFilter(watched, event);
}

void TRowFields::Point(const std::vector<int>& fields) {
  if (fields == pointed_) return;
  pointed_ = fields;
  emit FieldsPointed(pointed_);
}

}  // namespace kem
