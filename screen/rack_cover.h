// Two or more people at one computer: between their turns the rack row is hidden
// behind a cover naming the player whose turn it is, until that player asks to see
// the tiles, so that the one before does not read them.
#pragma once

#include <QRect>
#include <QString>
#include <cstddef>

#include "rules/game_state.h"
#include "rules/seats.h"
#include "settings/settings_record.h"

class QPainter;

namespace kem {

// Whose tiles were last shown, and when (as the number of record lines then: every
// turn adds one).
struct TRackCover {
  int ShownSeat = 0;
  std::size_t ShownAtLine = 0;
};

// Two or more seats of people at this computer, whatever their names: two seats both
// named "Gracz" are two people, and one person playing two seats is covered all the same.
bool PeopleTakeTurns(const TGameSettings& settings, const TSeatLists& lists);

// The rack drawn is the one of the seat on turn, and that seat is a person's here:
// only then may the cover be lifted.
bool RackOnTurn(const TGameState& game, const TGameSettings& settings, const TSeatLists& lists);

// The cover is up: the option is on, people take turns, the game runs, and the rack
// drawn is not shown on this turn: its player has not asked yet, or it waits while
// another (the computer, a player elsewhere) is on turn.
bool RackCovered(const TRackCover& cover, bool option, const TGameState& game,
                 const TGameSettings& settings, const TSeatLists& lists, std::size_t recordLines);

// The seat whose own rack the person at the screen is known to see: the local move's,
// or 0 for nobody known: an observer, and where people take turns under the cover or
// while the game is paused.
int RackViewer(const TRackCover& cover, bool option, const TGameState& game,
               const TGameSettings& settings, const TSeatLists& lists, std::size_t recordLines);

// The player on turn asks to see the tiles.
void ShowRack(TRackCover& cover, const TGameState& game, std::size_t recordLines);

// "Teraz gra: NAME — pokaż litery", or only who plays when the rack may not be shown.
QString RackCoverText(const QString& name, bool showable);

// Where the cover lies: the whole row under the board (rack, bag count, exchange).
QRect RackCoverRect(int cell);

void PaintRackCover(QPainter& painter, int cell, const QString& text);

}  // namespace kem
