/*
 * Runs one question at a time over a dialed link, with a single-shot timer bounding the wait. Ask
 * starts both; an answer, a drop or the timeout ends them. Stop runs before either signal goes
 * out, so a slot may call Ask again at once.
 */
#include "net/table_lister.h"

namespace kem {

TTableLister::TTableLister(TCertificatePins& pins, TSessionTimers timers, QObject* parent)
    : QObject(parent), dialer_(pins), timers_(timers) {
  answerTimer_.setSingleShot(true);
  answerTimer_.setInterval(timers_.Silence);
  connect(&answerTimer_, &QTimer::timeout, this, [this] { Fail(TJoinFailure::NoAnswer); });
}

TTableLister::~TTableLister() { Stop(); }

void TTableLister::Ask(const TJoinTarget& target) {
  // A link left from an earlier question could otherwise answer this one.
  Stop();
  link_ = dialer_.Dial(target, timers_, this, [](TPeerLink& link) { link.Send(EncodeTablesAsk()); });
  connect(link_, &TPeerLink::FrameArrived, this, [this](TPeerLink*, const TFrame& frame) { Frame(frame); });
  connect(link_, &TPeerLink::Dropped, this, [this](TPeerLink*, TDropReason reason) { Dropped(reason); });
  answerTimer_.start();
}

void TTableLister::Stop() {
  answerTimer_.stop();
  if (link_) link_->Close();
  link_ = nullptr;
}

// Pings may come before the answer; anything else is a host that does not list tables.
void TTableLister::Frame(const TFrame& frame) {
  if (frame.Type == TFrameType::Ping) return;
  const auto tables = frame.Type == TFrameType::Tables ? DecodeTables(frame.Payload) : std::nullopt;
  if (!tables) return Fail(TJoinFailure::Broken);
  Stop();
  emit Listed(*tables);
}

void TTableLister::Dropped(TDropReason reason) {
  // Cleared before Fail, whose Stop would otherwise call Close on a link that has already dropped.
  link_ = nullptr;  // it deletes itself
  Fail(dialer_.Failure(reason));
}

void TTableLister::Fail(TJoinFailure failure) {
  Stop();
  emit Failed(failure);
}

}  // namespace kem
