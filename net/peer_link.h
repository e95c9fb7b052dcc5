// One TCP connection of a session, host side or client side: cuts the incoming bytes
// into frames, sends frames, pings, and drops the connection after a silence, a
// malformed stream or a close by the other side.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>

#include "net/session_frames.h"
#include "net/session_timers.h"

class QTcpSocket;

namespace kem {

enum class TDropReason { Closed, Bad, Silent };

class TPeerLink : public QObject {
  Q_OBJECT

 public:
  // Takes over `socket`, connected or still connecting.
  TPeerLink(QTcpSocket* socket, const TSessionTimers& timers, QObject* parent = nullptr);

  void Send(const TWireBytes& frame);
  // Sends what is queued, then closes; no Dropped follows. The link deletes itself later.
  void Close();

  QTcpSocket& Socket() { return *socket_; }
  bool IsClosed() const { return closed_; }

  // The player this connection belongs to; 0 until the host has let it in.
  std::int32_t PlayerId = 0;

 Q_SIGNALS:
  // A frame arrived; the link may be closed by the handler.
  void FrameArrived(kem::TPeerLink* link, const kem::TFrame& frame);
  // The connection ended on its own: closed or failed, bad bytes, or silence. Once.
  void Dropped(kem::TPeerLink* link, kem::TDropReason reason);

 private:
  void ReadFrames();
  void Drop(TDropReason reason);

  QTcpSocket* socket_;
  TFrameReader reader_;
  QTimer ping_;
  QTimer silence_;
  bool closed_ = false;
};

}  // namespace kem
