// One table of the server: a game session that listens nowhere (the server's door
// hands it its players), seats those who join, starts when every seat is taken, is
// kept in the state folder after every move, and after its end plays a rematch when
// the same players stay.
#pragma once

#include <QObject>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "server/server_options.h"
#include "session/game_session.h"

namespace kem {

class TPeerLink;
class TServerLog;
struct TFrame;

class TServerTable : public QObject, private TSessionWatcher {
  Q_OBJECT

 public:
  TServerTable(int number, const TServerOptions& options, std::shared_ptr<TWordGraphSource> graphs,
               TServerLog& log);
  ~TServerTable() override;

  const int Number;
  TGameSession Session;

  // A game is set up and not over.
  bool GameRuns() const;
  // A player may sit down: no game runs and a person's seat is free.
  bool HasFreeSeat() const;
  // A game runs and one of its seats is the gone player called `name`.
  bool WaitsFor(const std::string& name) const;
  TTableInfo Info() const;
  // Takes over a connection that asked to sit here.
  void Adopt(TPeerLink* link, const TFrame& hello);
  // The game kept in the state folder, played on; false when none is kept.
  bool ResumeKeptGame();
  // The game as it stands to the state folder (the server is stopping).
  void Keep();

 private:
  void StateChanged(const TSessionEvent& event) override;
  void MessageLine(std::string_view text, MessageColor color, TMessageWeight weight) override;
  void Question(const TSessionQuestion&) override {}
  void GameEnded() override;

  int PersonSeats() const { return options_.Seats - options_.Computers; }
  std::vector<TSessionPlayer> People() const;
  std::vector<std::string> PeopleNames() const;
  void StartWhenFull();
  void SeatPeople();
  std::filesystem::path KeptFile() const;
  void SetAsideDamaged(const std::string& error);

  const TServerOptions& options_;
  TServerLog& log_;
  QTimer rematch_;
  std::vector<std::string> lastPlayers_;  // the people of the game last started
};

}  // namespace kem
