// The server's one port: a connection asks for the list of tables, or says HELLO and
// is handed to a table: the one it names, else one that waits for a player of that
// name, else the first with a free seat.
#pragma once

#include <QObject>
#include <memory>
#include <optional>
#include <vector>

#include "net/session_frames.h"
#include "net/session_timers.h"

class QTcpServer;

namespace kem {

class TPeerLink;
class TServerTable;
enum class TDropReason;

class TFrontDoor : public QObject {
  Q_OBJECT

 public:
  // `server` listens already (plain or TLS); the door takes it over.
  TFrontDoor(QTcpServer* server, const std::vector<std::unique_ptr<TServerTable>>& tables,
             TSessionTimers timers = {}, QObject* parent = nullptr);

 private:
  void Accept();
  void Frame(TPeerLink* link, const TFrame& frame);
  void Forget(TPeerLink* link);
  void Turn(TPeerLink* link, TRefusal refusal);
  // The table for `hello`, or why there is none.
  TServerTable* TableFor(const THello& hello, TRefusal& refusal) const;

  QTcpServer* server_;
  const std::vector<std::unique_ptr<TServerTable>>& tables_;
  TSessionTimers timers_;
  std::vector<TPeerLink*> waiting_;
};

}  // namespace kem
