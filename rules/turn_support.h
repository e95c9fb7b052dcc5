// Small steps that the set-up and the turn cycle share.
#pragma once

#include <string_view>

#include "rules/game_host.h"

namespace kem {

// Appends a line to the game record and tells the screen.
void AppendRecordLine(TGameContext& ctx, std::string_view line);

// The seat after `seat` (cyclically, 4 followed by 1) whose controller is not "Brak";
// `seat` itself when it is the only one.
int NextSeatInPlay(const TGameSettings& settings, int seat);

// The first seat, in turn order from `from`, played by a human at this computer; 0
// when there is none.
int FirstLocalSeat(const TGameContext& ctx, int from);

// Lists the computer's letters in the log when asked to, then starts its thread.
void StartComputerTurn(TGameContext& ctx, int seat);

// A report of a judged move in the log, when the user's setting for its kind is on; a
// refusal for missing words is also told to the host, whatever the setting.
void ShowReport(TGameContext& ctx, ReportKind kind, std::string_view text);

// Messages are held to 255 characters.
std::string_view MessageText(std::string_view text);

}  // namespace kem
