/*
 * Brings the server up in a fixed order: tables, words, kept games, port. The tables come first
 * because the first one loads the dictionary for all. The port opens last, so a player who
 * connects finds the words loaded and the kept games resumed.
 */
#include "server/server_run.h"

#include <QHostAddress>

#include "ai/word_graph_source.h"
#include "net/tls_listener.h"
#include "server/front_door.h"
#include "server/server_table.h"
#include "text/cp1250.h"

namespace kem {

TServer::TServer(TServerOptions options, TServerLog& log, TSessionTimers timers)
    : options_(std::move(options)), log_(log), timers_(timers),
      graphs_(std::make_shared<TWordGraphSource>(TWordGraphSource::MakeFromCache)) {}

// Defined here because destroying tables_ needs the complete TServerTable, which the header only
// declares.
TServer::~TServer() = default;

bool TServer::Start() {
  for (int number = 1; number <= options_.Tables; ++number) {
    // Numbers start at 1, as 0 means the server in the log. The tables keep a reference to
    // options_, which is declared before tables_ and so outlives them.
    tables_.push_back(std::make_unique<TServerTable>(number, options_, graphs_, log_));
  }
  if (!LoadWords()) return false;
  int resumed = 0;
  // Adds 1 for each resumed game; a table that resumes none does not stop the start.
  for (const auto& table : tables_) resumed += table->ResumeKeptGame();
  if (!Listen()) return false;
  log_.Line(0, "kem-serwer: port " + std::to_string(port_) + ", stoły: " + std::to_string(options_.Tables) +
                   ", miejsca: " + std::to_string(options_.Seats) + " (komputer: " +
                   std::to_string(options_.Computers) + "), wznowione gry: " + std::to_string(resumed));
  return true;
}

// One word store and one graph for every table: the first table loads them.
bool TServer::LoadWords() {
  TGameSession& first = tables_.front()->Session;
  if (!first.PrepareDictionary()) return false;
  if (!first.GraphForWords()) {
    log_.Line(0, "lista słów " + options_.Dictionary + " nie daje grafu słów");
    return false;
  }
  // A session's Context() dereferences Words, so this must come before a game is resumed or
  // started.
  for (const auto& table : tables_) table->Session.Words = first.Words;
  log_.Line(0, "słownik: " + options_.Dictionary + ", słów: " + std::to_string(first.Words->Count));
  return true;
}

bool TServer::Listen() {
  // Has no owner until the door takes it, so each failure below deletes it.
  auto* listener = new TTlsListener;
  if (!options_.TlsCertificate.empty()) {
    std::string error;
    const auto identity = LoadTlsIdentity(QString::fromStdString(options_.TlsCertificate),
                                          QString::fromStdString(options_.TlsKey), error);
    if (!identity) {
      delete listener;
      log_.Line(0, "TLS: " + Cp1250ToUtf8(error));
      return false;
    }
    listener->SetIdentity(identity);
  }
  const QHostAddress address = options_.Bind.empty() ? QHostAddress(QHostAddress::Any)
                                                     : QHostAddress(QString::fromStdString(options_.Bind));
  if (address.isNull() || !listener->listen(address, options_.Port)) {
    log_.Line(0, "nie można nasłuchiwać na " + (options_.Bind.empty() ? std::string("*") : options_.Bind) + ":" +
                     std::to_string(options_.Port) + ": " + listener->errorString().toStdString());
    delete listener;
    return false;
  }
  // Asked back from the listener, because with port 0 the system picks the number.
  port_ = listener->serverPort();
  door_ = new TFrontDoor(listener, tables_, timers_, this);
  return true;
}

void TServer::Keep() {
  for (const auto& table : tables_) table->Keep();
}

}  // namespace kem
