// A whole server: its tables, the dictionary they share, the door on its port.
#pragma once

#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "net/session_timers.h"
#include "server/server_log.h"
#include "server/server_options.h"

namespace kem {

class TFrontDoor;
class TServerTable;
class TWordGraphSource;

class TServer : public QObject {
  Q_OBJECT

 public:
  TServer(TServerOptions options, TServerLog& log, TSessionTimers timers = {});
  ~TServer() override;

  // Loads the words, resumes the kept games and opens the port; false (told in the
  // log) when any of it fails.
  bool Start();
  // Every running game to the state folder.
  void Keep();
  std::uint16_t Port() const { return port_; }
  const std::vector<std::unique_ptr<TServerTable>>& Tables() const { return tables_; }

 private:
  bool LoadWords();
  bool Listen();

  const TServerOptions options_;
  TServerLog& log_;
  TSessionTimers timers_;
  std::shared_ptr<TWordGraphSource> graphs_;
  std::vector<std::unique_ptr<TServerTable>> tables_;
  TFrontDoor* door_ = nullptr;
  std::uint16_t port_ = 0;
};

}  // namespace kem
