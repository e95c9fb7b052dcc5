#include "rules/turn_cycle.h"

#include <array>
#include <string>

#include "rules/finish_move.h"
#include "rules/move_evaluation.h"
#include "rules/move_record_check.h"
#include "rules/turn_support.h"

namespace kem {

namespace {

// The laid slot with an unchosen blank that the blank dialog asks for first: the
// smallest y, then the smallest x; -1 when there is none.
int UnchosenBlankSlot(const TGameState& game) {
  const TMoveRecord& record = game.LocalMove;
  const TRack& rack = game.Player(game.CurrentSeat).Rack;
  int found = -1;
  for (int i = 0; i < kRackSize; ++i) {
    const TMoveSlot& slot = record.Slots[i];
    if (slot.State != kSlotOnBoard || rack[i] != kBlank || record.BlankLetters[i] != 0) continue;
    const TMoveSlot* best = found < 0 ? nullptr : &record.Slots[found];
    if (!best || slot.Y < best->Y || (slot.Y == best->Y && slot.X < best->X)) found = i;
  }
  return found;
}

// The next slot to take back to the rack: laid tiles by x then y, then exchange
// marks by their place in the exchange row; -1 when none is left.
int NextSlotBack(const TMoveRecord& move) {
  int found = -1;
  for (const std::uint8_t state : {kSlotOnBoard, kSlotExchange}) {
    for (int i = 0; i < kRackSize; ++i) {
      const TMoveSlot& slot = move.Slots[i];
      if (slot.State != state) continue;
      const TMoveSlot* best = found < 0 ? nullptr : &move.Slots[found];
      if (!best || slot.X < best->X || (slot.X == best->X && slot.Y < best->Y)) found = i;
    }
    if (found >= 0) return found;
  }
  return -1;
}

}  // namespace

void TakeTilesBack(TMoveRecord& move) {
  std::array<bool, kRackSize> taken{};
  for (const TMoveSlot& slot : move.Slots) {
    if (slot.State == kSlotInRack) taken[slot.X] = true;
  }
  for (int i = NextSlotBack(move); i >= 0; i = NextSlotBack(move)) {
    int free = 0;
    while (taken[free]) ++free;
    move.Slots[i].State = kSlotInRack;
    move.Slots[i].X = static_cast<std::uint8_t>(free);
    taken[free] = true;
  }
}

namespace {

struct TReport {
  ReportKind Kind = ReportKind::Pass;
  std::string Text;  // empty: nothing to report
};

TReport BadWordsReport(const std::string& badWords) {
  const bool several = badWords.find(' ') != std::string::npos;
  return {ReportKind::BadWords,
          (several ? "W s\xB3owniku nie ma s\xB3ow: \r\n" : "W s\xB3owniku nie ma s\xB3owa: \r\n") +
              badWords};
}

TReport MoveReport(const TMoveRecord& move) {
  int laid = 0;
  int exchanged = 0;
  for (const TMoveSlot& slot : move.Slots) {
    laid += slot.State == kSlotOnBoard;
    exchanged += slot.State == kSlotExchange;
  }
  const std::string player = "Gracz " + std::to_string(move.Seat);
  if (laid == 0 && exchanged == 0) return {ReportKind::Pass, player + " pasuje"};
  if (laid == 0) {
    return {ReportKind::Exchange,
            player + " wymienia p\xB3ytki (" + std::to_string(exchanged) + ")"};
  }
  return {};
}

// A client's clock runs ahead of the host's by up to a tick and the trip of its
// message; more than that is not told as a fault.
constexpr std::int32_t kClockLag = 2;

// The mover's game clock as its client reports it, unless that is impossible: below
// zero, or more than the host still counts for the seat (a client giving itself
// time). Then the host's own count stands.
void TakeReportedClock(TGameContext& ctx, int seat, std::int32_t reported) {
  std::int32_t& clock = ctx.Game.Player(seat).GameClock;
  if (reported >= 0 && reported <= clock) {
    clock = reported;
    return;
  }
  if (reported >= 0 && std::int64_t{reported} - clock <= kClockLag) return;
  ctx.Log.AddMessage("Gracz " + std::to_string(seat) + " poda\xB3 niemo\xBFliwy czas gry (" +
                         std::to_string(reported) + " s), przyj\xEAto " + std::to_string(clock) + " s",
                     MessageColor::Blue);
}

}  // namespace

void SubmitLocalMove(TGameContext& ctx, bool askBlanks) {
  TGameState& game = ctx.Game;
  if (game.WaitingForHost) return;  // one proposal a turn; the verdict ends the wait
  ctx.Host.ResetOkButton();
  if (askBlanks) {
    const int slot = UnchosenBlankSlot(game);
    if (slot >= 0) {
      ctx.Host.AskBlankLetter(slot);
      return;
    }
  }
  if (ctx.Role == NetRole::Client) {
    ctx.Host.SendMoveProposal(game.LocalMove, game.Player(game.CurrentSeat).GameClock);
    game.WaitingForHost = true;
    ctx.Host.RedrawBoard();  // the state line says we wait, and OK is disabled
    return;
  }
  ApplyMoveRecord(ctx, game.LocalMove);
}

void ApplyMoveRecord(TGameContext& ctx, const TMoveRecord& record) {
  TGameState& game = ctx.Game;
  TMoveRecord move = record;
  if (move.Seat != game.CurrentSeat || !MoveRecordFits(move, game, false)) {
    ResetMoveRecord(move, game, game.CurrentSeat);
  }
  TReport report;
  if (!EvaluateMove(game, move, ctx.Words).Valid) {
    TakeTilesBack(move);
    if (!game.BadWords.empty()) report = BadWordsReport(game.BadWords);
  }
  if (report.Text.empty()) report = MoveReport(move);
  const std::string_view message = MessageText(report.Text);
  if (!message.empty()) ShowReport(ctx, report.Kind, message);

  const std::string line = game.MoveText.substr(0, kRecordLineMax);
  if (ctx.Role != NetRole::None) {
    if (!message.empty()) ctx.Host.SendReport(report.Kind, message);
    ctx.Host.SendMoveApplied(move, game.Player(move.Seat).GameClock, line);
  }
  AppendRecordLine(ctx, line);
  FinishMove(ctx, move);
}

void ComputerMoveDone(TGameContext& ctx, const TMoveRecord& computerMove) {
  if (ctx.Host.GameTimerRunning()) ApplyMoveRecord(ctx, computerMove);
}

void StopGame(TGameContext& ctx, bool notify) {
  ctx.Host.StopGameTimer();
  if (ctx.Host.ComputerRunning()) ctx.Host.TerminateComputer();
  ctx.Log.AddMessage("*Gra zako\xF1" "czona*", MessageColor::Blue);
  ctx.Host.CloseGameWindow();
  if (!notify) return;
  if (ctx.Role == NetRole::Host) ctx.Host.SendEnd();
  if (ctx.Role == NetRole::Client) ctx.Host.LeaveSession();
}

void HostMoveProposal(TGameContext& ctx, const TMoveRecord& record, std::int32_t gameClock) {
  TGameState& game = ctx.Game;
  if (ctx.Role != NetRole::Host || game.GameOver || record.Seat != game.CurrentSeat) return;
  TakeReportedClock(ctx, record.Seat, gameClock);
  ApplyMoveRecord(ctx, record);
}

}  // namespace kem
