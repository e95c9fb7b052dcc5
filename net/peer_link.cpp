#include "net/peer_link.h"

#include <QTcpSocket>
#include <array>

namespace kem {
namespace {

// What one read takes at most; the socket buffers no more than this either, so a
// flooding peer cannot make us hold more than a few frames at a time.
constexpr qint64 kReadChunk = 64 * 1024;

}  // namespace

TPeerLink::TPeerLink(QTcpSocket* socket, const TSessionTimers& timers, QObject* parent)
    : QObject(parent), socket_(socket) {
  socket_->setParent(this);
  socket_->setReadBufferSize(kReadChunk);
  ping_.setInterval(timers.Ping);
  silence_.setInterval(timers.Silence);
  silence_.setSingleShot(true);
  connect(&ping_, &QTimer::timeout, this, [this] { Send(EncodeFrame(TFrameType::Ping, {})); });
  connect(&silence_, &QTimer::timeout, this, [this] { Drop(TDropReason::Silent); });
  connect(socket_, &QTcpSocket::readyRead, this, &TPeerLink::ReadFrames);
  connect(socket_, &QTcpSocket::disconnected, this, [this] { Drop(TDropReason::Closed); });
  connect(socket_, &QTcpSocket::errorOccurred, this, [this] { Drop(TDropReason::Closed); });
  ping_.start();
  silence_.start();
}

void TPeerLink::Send(const TWireBytes& frame) {
  if (closed_) return;
  socket_->write(reinterpret_cast<const char*>(frame.data()), static_cast<qint64>(frame.size()));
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

void TPeerLink::ReadFrames() {
  std::array<std::uint8_t, 4096> chunk;
  while (!closed_ && socket_->bytesAvailable() > 0) {
    const qint64 n = socket_->read(reinterpret_cast<char*>(chunk.data()), chunk.size());
    if (n <= 0) break;
    silence_.start();
    reader_.Feed(std::span(chunk.data(), static_cast<std::size_t>(n)));
    TFrame frame;
    auto status = TFrameReader::TStatus::NeedMore;
    while (!closed_ && (status = reader_.Next(frame)) == TFrameReader::TStatus::Frame) {
      emit FrameArrived(this, frame);
    }
    if (!closed_ && status == TFrameReader::TStatus::Bad) Drop(TDropReason::Bad);
  }
}

void TPeerLink::Drop(TDropReason reason) {
  if (closed_) return;
  closed_ = true;
  ping_.stop();
  silence_.stop();
  socket_->disconnect(this);
  socket_->abort();
  emit Dropped(this, reason);
  deleteLater();
}

}  // namespace kem
