// The board's coordinates beside its edges: the columns a to o along the top and the
// rows 1 to 15 down the left, as the game record writes its squares. They stand in
// the room a larger window leaves around the board; at the natural size there is
// none and they are not shown.
#pragma once

#include <QScrollArea>
#include <QString>
#include <QWidget>

namespace kem {

// The name of column or row `index` (0..14) as the record writes it.
QString RulerLabel(Qt::Orientation orientation, int index);

// The thickness the rulers take at the window's `zoom`; 0 (no rulers) close to the
// natural size.
int RulerThickness(double zoom);

class TBoardRuler : public QWidget {
  Q_OBJECT

 public:
  TBoardRuler(Qt::Orientation orientation, QWidget* parent);

  // `first`: where field 0 begins along the ruler; `cell`: the cell size.
  void SetFields(int first, int cell);
  int First() const { return first_; }
  int Cell() const { return cell_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Qt::Orientation orientation_;
  int first_ = 0;
  int cell_ = 0;
};

// The scroll box that holds the board's surface, with the rulers in its margins.
class TBoardScrollBox : public QScrollArea {
  Q_OBJECT

 public:
  explicit TBoardScrollBox(QWidget* parent);

  // Makes room for rulers `thickness` thick (0: none). Before the surface's layout,
  // which sizes the surface in the room that is left.
  void SetRulerRoom(int thickness);
  // Lines the rulers up with the board on `surface`, where the box holds it.
  void PlaceRulers(const QWidget& surface, int cell);

  TBoardRuler* RulerTop;
  TBoardRuler* RulerLeft;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int thickness_ = 0;
  int cell_ = 0;
};

}  // namespace kem
