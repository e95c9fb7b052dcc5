// The fields of the row under the pointer in a list of moves (the hints, "Ruchy"):
// watches the view's viewport and says which board fields that row's move covers,
// none when the pointer is on no such row or has left the view.
#pragma once

#include <QAbstractItemView>
#include <QObject>
#include <functional>
#include <vector>

namespace kem {

class TRowFields : public QObject {
  Q_OBJECT

 public:
  // `fields` gives the fields (FieldIndex) of the move of a row.
  using TFieldsOfRow = std::function<std::vector<int>(int row)>;
  TRowFields(QAbstractItemView& view, TFieldsOfRow fields);

  // The fields of the row at `point` of the viewport.
  std::vector<int> FieldsAt(QPoint point) const;

 Q_SIGNALS:
  // The pointed fields changed.
  void FieldsPointed(const std::vector<int>& fields);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Point(const std::vector<int>& fields);

  QAbstractItemView& view_;
  const TFieldsOfRow fields_;
  std::vector<int> pointed_;
};

}  // namespace kem
