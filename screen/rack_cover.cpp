#include "screen/rack_cover.h"

#include <QFontMetrics>
#include <QPainter>
#include <set>

#include "screen/board_geometry.h"
#include "widgets/fonts.h"

namespace kem {

bool PeopleTakeTurns(const TGameSettings& settings, const TSeatLists& lists) {
  std::set<int> people;
  for (int seat = 1; seat <= kSeats; ++seat) {
    if (IsLocalSeat(settings, lists, seat)) people.insert(settings.PlayerController[seat - 1]);
  }
  return people.size() >= 2;
}

bool RackCovered(const TRackCover& cover, bool option, const TGameState& game,
                 const TGameSettings& settings, const TSeatLists& lists, std::size_t recordLines) {
  if (!option || game.GameOver || game.Observer || game.LocalMove.Seat != game.CurrentSeat) return false;
  if (!IsLocalSeat(settings, lists, game.CurrentSeat) || !PeopleTakeTurns(settings, lists)) return false;
  return cover.ShownSeat != game.CurrentSeat || cover.ShownAtLine != recordLines;
}

void ShowRack(TRackCover& cover, const TGameState& game, std::size_t recordLines) {
  cover.ShownSeat = game.CurrentSeat;
  cover.ShownAtLine = recordLines;
}

QString RackCoverText(const QString& name) {
  return QString::fromUtf8("Teraz gra: ") + name + QString::fromUtf8(" — pokaż litery");
}

QRect RackCoverRect(int cell) {
  return RackPlaceRect(cell, 0).united(ExchangePlaceRect(cell, kRackSize - 1));
}

void PaintRackCover(QPainter& painter, int cell, const QString& text) {
  const QRect box = RackCoverRect(cell);
  painter.save();
  painter.fillRect(box, QColor(70, 70, 78));
  painter.setPen(QColor(230, 230, 230));
  painter.drawRect(box.adjusted(0, 0, -1, -1));
  QFont font = VerdanaFont(std::max(8, cell * 13 / 32), true);
  const int room = box.width() - cell / 2;
  while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(text) > room) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(box, Qt::AlignCenter, QFontMetrics(font).elidedText(text, Qt::ElideMiddle, room));
  painter.restore();
}

}  // namespace kem
