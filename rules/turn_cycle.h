// The turn cycle: a move arrives (the OK button, the clock, the computer, a network
// peer), is judged once, reported, written to the record and the peers, and finished.
#pragma once

#include <cstdint>
#include <string_view>

#include "rules/game_host.h"

namespace kem {

// The OK button (`askBlanks`) or the clock (not): submits the local move record.
// With `askBlanks` an unchosen laid blank is asked for first (the blank dialog then
// submits again). A network client sends the record to the host and waits.
void SubmitLocalMove(TGameContext& ctx, bool askBlanks);

// Every laid or marked tile back to the lowest free rack position, after the
// positions the tiles kept in the rack already name (a refused move, or the player's
// own take-back).
void TakeTilesBack(TMoveRecord& move);

// Judges the move in full, turns a refused one into a pass with every tile back on
// the rack, reports it, sends it to the peers on a host, records it and finishes it.
// A record that is not the current seat's, or does not fit its rack, is taken as a
// plain pass. Runs without a session and on the host only.
void ApplyMoveRecord(TGameContext& ctx, const TMoveRecord& record);

// The end of the computer thread's run (the caller has dropped its thread reference):
// applies its move while the game timer runs, and drops it after a stop or the end.
void ComputerMoveDone(TGameContext& ctx, const TMoveRecord& computerMove);

// Leaves the game window; with `notify` a host ends the game for its clients and a
// client leaves the session.
void StopGame(TGameContext& ctx, bool notify);

// Host: a client's proposal for the current seat, with that seat's game clock as the
// client holds it. Ignored after the end and for any other seat. The caller has
// checked that the sender plays that seat and that the game window is shown.
void HostMoveProposal(TGameContext& ctx, const TMoveRecord& record, std::int32_t gameClock);

}  // namespace kem
