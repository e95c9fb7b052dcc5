// One TCP connection of a session, host side or client side: cuts the incoming bytes
// into frames, sends frames, pings, and drops the connection after a silence, a
// malformed stream, a close by the other side, or when it takes what is sent to it
// too slowly.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <cstdint>

#include "net/chat_gate.h"
#include "net/session_frames.h"
#include "net/session_timers.h"

class QSslSocket;
class QTcpSocket;

namespace kem {

enum class TDropReason { Closed, Bad, Silent, Slow };

// What may wait to be sent on one connection. Far more than a game ever has in flight
// (a welcome is about 2 KB, a message at most 300 bytes); a peer that lets this much
// pile up is not reading, and is dropped before it can make us hold more.
inline constexpr std::int64_t kMaxQueuedBytes = 256 * 1024;

class TPeerLink : public QObject {
  Q_OBJECT

 public:
  // Takes over `socket`, connected or still connecting.
  TPeerLink(QTcpSocket* socket, const TSessionTimers& timers, QObject* parent = nullptr);

  // Queues `frame`; past kMaxQueuedBytes the link is dropped as Slow instead, once
  // the caller's turn is over.
  void Send(const TWireBytes& frame);
  // Bytes waiting to be sent.
  std::int64_t QueuedBytes() const;
  // Sends what is queued, then closes; no Dropped follows. The link deletes itself later.
  void Close();

  QTcpSocket& Socket() { return *socket_; }
  bool IsClosed() const { return closed_; }

  // The player this connection belongs to; 0 until the host has let it in.
  std::int32_t PlayerId = 0;
  // Where the connection comes from (host side; set when it is taken over).
  const QHostAddress PeerAddress;
  // Host: how fast this player's chat, and all it sends, may go.
  TChatGate Chat;
  TFrameGate Frames;

 Q_SIGNALS:
  // A frame arrived; the link may be closed by the handler.
  void FrameArrived(kem::TPeerLink* link, const kem::TFrame& frame);
  // The connection ended on its own: closed or failed, bad bytes, or silence. Once.
  void Dropped(kem::TPeerLink* link, kem::TDropReason reason);

 private:
  void ReadLater();
  void ReadFrame();
  void PeerGone();
  // The next whole frame, taking bytes from the socket only while one is missing.
  TFrameReader::TStatus NextFrame(TFrame& frame);
  void Drop(TDropReason reason);
  void DropNow(TDropReason reason);

  QTcpSocket* socket_;
  QSslSocket* ssl_;  // the same socket when it speaks TLS, else null
  TFrameReader reader_;
  QTimer ping_;
  QTimer silence_;
  bool closed_ = false;
  bool readingPaused_ = false;
  bool readScheduled_ = false;
  bool peerGone_ = false;  // the other side closed; what it sent before is read out
};

}  // namespace kem
