/*
 * Decides when the rack row is hidden between the turns of people sharing a computer, and paints
 * the cover. ShowRack notes the seat and the record length at which tiles were shown; RackCovered
 * compares them with the present ones, so the cover comes back by itself when the turn passes or
 * the record grows. RackViewer builds on the same test to tell whose rack is known to be in sight.
 */
#include "screen/rack_cover.h"

#include <QFontMetrics>
#include <QPainter>

#include "screen/board_geometry.h"
#include "widgets/fonts.h"
#include "widgets/ui_text.h"

namespace kem {

bool PeopleTakeTurns(const TGameSettings& settings, const TSeatLists& lists) {
  int people = 0;
  for (int seat = 1; seat <= kSeats; ++seat) people += IsLocalSeat(settings, lists, seat);
  return people >= 2;
}

bool RackOnTurn(const TGameState& game, const TGameSettings& settings, const TSeatLists& lists) {
  return game.LocalMove.Seat == game.CurrentSeat && IsLocalSeat(settings, lists, game.CurrentSeat);
}

bool RackCovered(const TRackCover& cover, bool option, const TGameState& game,
                 const TGameSettings& settings, const TSeatLists& lists, std::size_t recordLines) {
  if (!option || game.GameOver || game.Observer || !PeopleTakeTurns(settings, lists)) return false;
  if (!RackOnTurn(game, settings, lists)) return true;
  // Tiles shown to seat 1 at 6 record lines are covered again at 7, even if seat 1 is on turn once
  // more.
  return cover.ShownSeat != game.CurrentSeat || cover.ShownAtLine != recordLines;
}

int RackViewer(const TRackCover& cover, bool option, const TGameState& game,
               const TGameSettings& settings, const TSeatLists& lists, std::size_t recordLines) {
  if (game.Observer) return 0;
  const bool covering = option && !game.GameOver && PeopleTakeTurns(settings, lists);
  // The pause is tested here because RackCovered does not look at it: a rack already uncovered
  // this turn still has no known viewer while the game is paused.
  if (covering && (game.Paused || RackCovered(cover, option, game, settings, lists, recordLines))) return 0;
  return game.LocalMove.Seat;
}

void ShowRack(TRackCover& cover, const TGameState& game, std::size_t recordLines) {
  cover.ShownSeat = game.CurrentSeat;
  cover.ShownAtLine = recordLines;
}

QString RackCoverText(const QString& name, bool showable) {
  return UiText("Teraz gra: ") + name + (showable ? UiText(" \x97 poka\xBF litery") : QString());
}

QRect RackCoverRect(int cell) {
  // The first rack place joined with the last exchange place spans everything between them.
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
  // A cell of 32 asks for size 13; a long text shrinks it a pixel at a time, and at 8 the middle
  // of the text is cut out instead.
  while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(text) > room) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(box, Qt::AlignCenter, QFontMetrics(font).elidedText(text, Qt::ElideMiddle, room));
  painter.restore();
}

}  // namespace kem
