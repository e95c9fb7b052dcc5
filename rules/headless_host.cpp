/*
 * Appends what the rules report to plain lists in the order of the calls, so a caller can inspect
 * it afterwards; text views are copied into strings because they need not outlive the call.
 */
#include "rules/headless_host.h"

namespace kem {

void THeadlessHost::AddMessage(std::string_view text, MessageColor color) {
  Messages.push_back({std::string(text), color});
}

void THeadlessHost::OpenGameWindow(const TGameWindowStart& start) {
  WindowOpen = true;
  WindowStart = start;
}

// Starts nothing: the seat counts as thinking until ComputerFinished clears it, even after
// TerminateComputer. A stop asked of the previous turn is forgotten here.
void THeadlessHost::StartComputer(int seat) {
  ComputerStarts.push_back(seat);
  ComputerSeatThinking = seat;
  ComputerStopAsked = false;
}

void THeadlessHost::SendMoveProposal(const TMoveRecord& record, std::int32_t gameClock) {
  Sent.push_back({TPeerMessage::Kind::Proposal, record, gameClock, {}, {}, 0});
}

void THeadlessHost::SendMoveApplied(const TMoveRecord& record, std::int32_t gameClock,
                                    std::string_view line) {
  Sent.push_back({TPeerMessage::Kind::Applied, record, gameClock, std::string(line), {}, 0});
}

void THeadlessHost::SendReport(ReportKind kind, std::string_view text) {
  Sent.push_back({TPeerMessage::Kind::Report, {}, 0, std::string(text), kind, 0});
}

void THeadlessHost::SendStart(std::uint32_t seed) {
  Sent.push_back({TPeerMessage::Kind::Start, {}, 0, {}, {}, seed});
}

void THeadlessHost::SendEnd() { Sent.push_back({TPeerMessage::Kind::End, {}, 0, {}, {}, 0}); }

}  // namespace kem
