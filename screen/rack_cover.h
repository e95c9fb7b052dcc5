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

// Two or more different people play seats at this computer.
bool PeopleTakeTurns(const TGameSettings& settings, const TSeatLists& lists);

// The cover is up: the option is on, people take turns, the turn is a person's here,
// and that person has not yet asked to see the tiles on this turn.
bool RackCovered(const TRackCover& cover, bool option, const TGameState& game,
                 const TGameSettings& settings, const TSeatLists& lists, std::size_t recordLines);

// The player on turn asks to see the tiles.
void ShowRack(TRackCover& cover, const TGameState& game, std::size_t recordLines);

// "Teraz gra: NAME — pokaż litery".
QString RackCoverText(const QString& name);

// Where the cover lies: the whole row under the board (rack, bag count, exchange).
QRect RackCoverRect(int cell);

void PaintRackCover(QPainter& painter, int cell, const QString& text);

}  // namespace kem
