/*
 * Receives new connections, keeps each in waiting_ until it says what it wants, and passes those
 * with a place on to a table. A link leaves the list either through a table's Adopt or through
 * Forget, which closes it. Forget touches only links still on the list, so a late timer or drop
 * cannot close one that a table has taken over.
 */
#include "server/front_door.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

#include "net/door_limits.h"
#include "net/peer_link.h"
#include "net/peer_text.h"
#include "server/server_table.h"

namespace kem {

TFrontDoor::TFrontDoor(QTcpServer* server, const std::vector<std::unique_ptr<TServerTable>>& tables,
                       TSessionTimers timers, QObject* parent)
    : QObject(parent), server_(server), tables_(tables), timers_(timers) {
  // The door takes ownership, so the server is destroyed with it.
  server_->setParent(this);
  connect(server_, &QTcpServer::newConnection, this, &TFrontDoor::Accept);
}

void TFrontDoor::Accept() {
  // One signal may stand for several connections, so the queue is emptied.
  while (server_->hasPendingConnections()) {
    QTcpSocket* socket = server_->nextPendingConnection();
    if (!RoomToWait(waiting_, socket->peerAddress())) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    auto* link = new TPeerLink(socket, timers_, this);
    waiting_.push_back(link);
    connect(link, &TPeerLink::FrameArrived, this, &TFrontDoor::Frame);
    connect(link, &TPeerLink::Dropped, this, [this](TPeerLink* gone, TDropReason) { Forget(gone); });
    // With the link as context the timer dies with it; for a link already adopted, Forget finds
    // nothing.
    QTimer::singleShot(timers_.Hello, link, [this, link] { Forget(link); });
  }
}

void TFrontDoor::Forget(TPeerLink* link) {
  const auto found = std::find(waiting_.begin(), waiting_.end(), link);
  if (found == waiting_.end()) return;
  // Taken off the list before closing, so a Dropped raised by Close would have no effect.
  waiting_.erase(found);
  link->Close();
}

void TFrontDoor::Turn(TPeerLink* link, TRefusal refusal) {
  link->Send(EncodeRefused(refusal));
  Forget(link);
}

void TFrontDoor::Frame(TPeerLink* link, const TFrame& frame) {
  if (frame.Type == TFrameType::Ping) return;
  if (frame.Type == TFrameType::TablesAsk) {
    std::vector<TTableInfo> tables;
    for (const auto& table : tables_) tables.push_back(table->Info());
    link->Send(EncodeTables(tables));
    return Forget(link);
  }
  const auto hello = frame.Type == TFrameType::Hello ? DecodeHello(frame.Payload) : std::nullopt;
  if (!hello) return Forget(link);
  // Full is the answer unless TableFor sets another reason.
  TRefusal refusal = TRefusal::Full;
  TServerTable* table = TableFor(*hello, refusal);
  if (!table) return Turn(link, refusal);
  // Off the list before the table takes over, or the hello timer would close a seated player's
  // link.
  std::erase(waiting_, link);
  table->Adopt(link, frame);
}

TServerTable* TFrontDoor::TableFor(const THello& hello, TRefusal& refusal) const {
  // Tables are numbered from 1 and 0 leaves the choice to the door. With 3 tables, 3 means index 2
  // and 4 is refused as NoTable.
  if (hello.Table > tables_.size()) {
    refusal = TRefusal::NoTable;
    return nullptr;
  }
  if (hello.Table != 0) {
    TServerTable& table = *tables_[hello.Table - 1];
    // A running game's own door lets back only its gone players.
    return table.GameRuns() || table.HasFreeSeat() ? &table : nullptr;
  }
  const std::string name = PrintableText(hello.Name.substr(0, kMaxNameLength));
  // All tables are searched for the name before any free seat is considered, so a later table
  // waiting for this player wins over an earlier one with room.
  for (const auto& table : tables_) {
    if (table->WaitsFor(name)) return table.get();
  }
  for (const auto& table : tables_) {
    if (table->HasFreeSeat()) return table.get();
  }
  return nullptr;
}

}  // namespace kem
