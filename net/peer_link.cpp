#include "net/peer_link.h"

#include <QPointer>
#include <QSslSocket>
#include <array>

namespace kem {
namespace {

// What one read takes at most; the socket buffers no more than this either, so a
// flooding peer cannot make us hold more than a few frames at a time.
constexpr qint64 kReadChunk = 64 * 1024;

// Reading from a peer stops while this much waits to go back to it: a peer that
// sends without reading cannot make us answer it without end.
constexpr qint64 kReadPauseQueue = kMaxQueuedBytes / 2;

// Frames handed out in one turn of the event loop at most; a burst of joins, say,
// then costs one rebuild of the seat lists, not one each.
constexpr int kFramesPerTurn = 64;

}  // namespace

TPeerLink::TPeerLink(QTcpSocket* socket, const TSessionTimers& timers, QObject* parent)
    : QObject(parent),
      PeerAddress(socket->peerAddress()),
      socket_(socket),
      ssl_(qobject_cast<QSslSocket*>(socket)) {
  socket_->setParent(this);
  socket_->setReadBufferSize(kReadChunk);
  ping_.setInterval(timers.Ping);
  silence_.setInterval(timers.Silence);
  silence_.setSingleShot(true);
  connect(&ping_, &QTimer::timeout, this, [this] { Send(EncodeFrame(TFrameType::Ping, {})); });
  connect(&silence_, &QTimer::timeout, this, [this] { Drop(TDropReason::Silent); });
  connect(socket_, &QTcpSocket::readyRead, this, &TPeerLink::ReadLater);
  const auto written = [this] {
    if (readingPaused_ && QueuedBytes() < kReadPauseQueue) ReadLater();
  };
  connect(socket_, &QTcpSocket::bytesWritten, this, written);
  // Through TLS, bytesWritten tells what was encrypted, this what went out.
  if (ssl_) connect(ssl_, &QSslSocket::encryptedBytesWritten, this, written);
  connect(socket_, &QTcpSocket::disconnected, this, &TPeerLink::PeerGone);
  // Whatever ended the connection (a close, a TLS close alert, a reset), what it
  // brought before is handed out first.
  connect(socket_, &QTcpSocket::errorOccurred, this, &TPeerLink::PeerGone);
  ping_.start();
  silence_.start();
}

void TPeerLink::Send(const TWireBytes& frame) {
  if (closed_) return;
  if (QueuedBytes() + static_cast<qint64>(frame.size()) > kMaxQueuedBytes) {
    // Dropped later: the caller may be walking the list of links just now.
    closed_ = true;
    QMetaObject::invokeMethod(this, [this] { DropNow(TDropReason::Slow); }, Qt::QueuedConnection);
    return;
  }
  socket_->write(reinterpret_cast<const char*>(frame.data()), static_cast<qint64>(frame.size()));
}

std::int64_t TPeerLink::QueuedBytes() const {
  return socket_->bytesToWrite() + (ssl_ ? ssl_->encryptedBytesToWrite() : 0);
}

void TPeerLink::Close() {
  if (closed_) return;
  closed_ = true;
  ping_.stop();
  silence_.stop();
  socket_->disconnect(this);
  // Whatever is queued (a REFUSED, say) still goes out before the socket closes.
  socket_->flush();
  socket_->disconnectFromHost();
  if (socket_->state() == QAbstractSocket::UnconnectedState) {
    deleteLater();
    return;
  }
  connect(socket_, &QTcpSocket::disconnected, this, &QObject::deleteLater);
  QTimer::singleShot(silence_.interval(), this, &QObject::deleteLater);
}

void TPeerLink::ReadLater() {
  if (readScheduled_ || closed_) return;
  readScheduled_ = true;
  QMetaObject::invokeMethod(this, &TPeerLink::ReadFrame, Qt::QueuedConnection);
}

// A few frames a turn of the event loop, the next turn asked for before each frame is
// handed out: a handler waiting in a dialog of its own lets the frames behind it go
// on arriving, a flood cannot hold the loop, and bytes leave the socket only as fast
// as the frames need them.
void TPeerLink::ReadFrame() {
  readScheduled_ = false;
  const QPointer<TPeerLink> alive(this);  // a handler may close or even delete this link
  for (int n = 0; n < kFramesPerTurn && alive && !closed_; ++n) {
    readingPaused_ = !peerGone_ && QueuedBytes() >= kReadPauseQueue;
    if (readingPaused_) return;  // bytesWritten takes it up again
    TFrame frame;
    const auto status = NextFrame(frame);
    if (status == TFrameReader::TStatus::Bad) return Drop(TDropReason::Bad);
    if (status != TFrameReader::TStatus::Frame) {
      if (peerGone_) Drop(TDropReason::Closed);
      return;  // readyRead brings the rest
    }
    ReadLater();
    emit FrameArrived(this, frame);
  }
}

TFrameReader::TStatus TPeerLink::NextFrame(TFrame& frame) {
  auto status = reader_.Next(frame);
  std::array<std::uint8_t, 4096> chunk;
  while (status == TFrameReader::TStatus::NeedMore && socket_->bytesAvailable() > 0) {
    const qint64 n = socket_->read(reinterpret_cast<char*>(chunk.data()), chunk.size());
    if (n <= 0) break;
    silence_.start();
    reader_.Feed(std::span(chunk.data(), static_cast<std::size_t>(n)));
    status = reader_.Next(frame);
  }
  return status;
}

// What came before the close (a REFUSED, a list of tables) is still handed out.
void TPeerLink::PeerGone() {
  peerGone_ = true;
  ReadLater();
}

void TPeerLink::Drop(TDropReason reason) {
  if (closed_) return;
  DropNow(reason);
}

void TPeerLink::DropNow(TDropReason reason) {
  closed_ = true;
  ping_.stop();
  silence_.stop();
  socket_->disconnect(this);
  socket_->abort();
  emit Dropped(this, reason);
  deleteLater();
}

}  // namespace kem
