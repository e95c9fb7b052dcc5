/*
 * Holds helpers that search the seats in a circle, start a computer's turn and pass on reports and
 * record lines; they act through the context's log and host and keep no state of their own.
 */
#include "rules/turn_support.h"

#include <string>

namespace kem {

void AppendRecordLine(TGameContext& ctx, std::string_view line) {
  ctx.Host.RecordLineAdded(AddRecordLine(ctx.Record, line));
}

int NextSeatInPlay(const TGameSettings& settings, int seat) {
  // Starts one seat on, so `seat` itself is tried last, at step 4; from seat 4 the first one tried
  // is 1.
  for (int step = 1; step <= kSeats; ++step) {
    const int next = (seat - 1 + step) % kSeats + 1;
    if (SeatInPlay(settings, next)) return next;
  }
  return seat;
}

int FirstLocalSeat(const TGameContext& ctx, int from) {
  // Starts at step 0, so `from` itself is tried first.
  for (int step = 0; step < kSeats; ++step) {
    const int seat = (from - 1 + step) % kSeats + 1;
    if (IsLocalSeat(ctx.Settings, ctx.Seats, seat)) return seat;
  }
  return 0;
}

namespace {

std::string RackListing(const TRack& rack) {
  std::string listing;
  for (const std::uint8_t tile : rack) {
    if (tile == kBlank) listing += " _";
    // Any other code, such as an empty place, adds nothing to the listing.
    if (tile >= 1 && tile <= kLetterCount) listing += std::string(" ") + LetterChar(tile);
  }
  return listing;
}

}  // namespace

void StartComputerTurn(TGameContext& ctx, int seat) {
  // The letters are listed only in a game without a session.
  if (ctx.Role == NetRole::None && ctx.Settings.CompLettersInfo) {
    ctx.Log.AddMessage("Litery komputera (Gracz " + std::to_string(seat) + "):", MessageColor::Maroon);
    ctx.Log.AddMessage(RackListing(ctx.Game.Player(seat).Rack), MessageColor::Maroon);
  }
  ctx.Host.StartComputer(seat);
}

void ShowReport(TGameContext& ctx, ReportKind kind, std::string_view text) {
  const bool wanted = (kind == ReportKind::BadWords && ctx.Settings.BadWordsInfo) ||
                      (kind == ReportKind::Exchange && ctx.Settings.ExchangeInfo) ||
                      (kind == ReportKind::Pass && ctx.Settings.PassInfo);
  if (wanted) ctx.Log.AddMessage(MessageText(text), MessageColor::Maroon);
  // The refusal goes to the seat on turn, so this must run before the turn passes on, as
  // ApplyMoveRecord does by reporting before FinishMove.
  if (kind == ReportKind::BadWords) ctx.Host.MoveRefused(ctx.Game.CurrentSeat, text);
}

// The result points into the caller's text, which must outlive it.
std::string_view MessageText(std::string_view text) { return text.substr(0, kRecordLineMax); }

}  // namespace kem
