// Finished games written by hand for the database tests: seats with their final
// scores, and moves as the record writes them, with the tiles each laid and what the
// program noted of it.
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "rules/game_record.h"
#include "rules/seats.h"
#include "stats/game_database.h"

namespace kem::test {

struct TFixtureSeat {
  int Seat = 1;
  TSeatKind Kind = TSeatKind::Local;
  std::string Name;  // Windows-1250
  std::int32_t Score = 0;
};

struct TFixtureMove {
  int Seat = 1;
  std::string Line;  // " h8 kot,12", ": pas", ": wymiana ab"
  int Tiles = 0;     // laid on the board
  std::optional<std::int32_t> Seconds;
  std::optional<bool> HintUsed;
};

// The moves must follow the seats' turn order from the first move's seat.
inline TFinishedGame FixtureGame(const std::vector<TFixtureSeat>& seats, const std::vector<TFixtureMove>& moves,
                                 std::int64_t finishedAt, int computerLevel = 3) {
  TFinishedGame finished;
  finished.FinishedAt = finishedAt;
  TSavedGame& saved = finished.Game;
  saved.Settings.Dictionary.Set("slowa-win.txt");
  saved.Settings.CPULevel = static_cast<std::uint8_t>(computerLevel - 1);
  for (const TFixtureSeat& seat : seats) {
    const bool computer = seat.Kind == TSeatKind::Computer;
    saved.Settings.PlayerController[seat.Seat - 1] = computer ? kControllerComputer : kControllerFirstName;
    saved.Seats[seat.Seat - 1].Kind = seat.Kind;
    saved.Seats[seat.Seat - 1].Name.Set(seat.Name);
    saved.Game.Player(seat.Seat).Score = seat.Score;
    saved.Game.Player(seat.Seat).Rack.fill(kSlotEmpty);
  }
  saved.Game.GameOver = true;
  TGameRecord& record = saved.Record;
  record.FirstSeat = static_cast<std::uint8_t>(moves.empty() ? seats.front().Seat : moves.front().Seat);
  for (int seat : TurnOrder(saved.Settings, record.FirstSeat)) {
    record.Lines.push_back(HeadLine(saved.Seats[seat - 1].Name.Get()));
  }
  for (const TFixtureMove& move : moves) {
    TPlayedMove played;
    played.Move.Seat = static_cast<std::uint8_t>(move.Seat);
    for (int i = 0; i < kRackSize; ++i) {
      played.Move.Slots[i].State = i < move.Tiles ? kSlotOnBoard : kSlotInRack;
    }
    played.LinesBefore = record.Lines.size();
    record.Moves.push_back(played);
    record.Lines.push_back(move.Line);
    finished.Notes.push_back({move.Seconds, move.HintUsed});
  }
  record.Lines.push_back(": ---");
  return finished;
}

// A database file in a folder of its own, removed with the test.
struct TDatabaseFolder {
  QTemporaryDir Folder;
  std::filesystem::path File() const { return std::filesystem::path(Folder.path().toStdString()) / "gry.sqlite"; }
};

// A plain connection of the test's own to a database file, as another program has.
class TRawConnection {
 public:
  explicit TRawConnection(const std::filesystem::path& file, const QString& name = "test-raw") : name_(name) {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name_);
    db.setDatabaseName(QString::fromStdString(file.string()));
    db.open();
  }
  ~TRawConnection() {
    Db().close();
    QSqlDatabase::removeDatabase(name_);
  }
  TRawConnection(const TRawConnection&) = delete;
  TRawConnection& operator=(const TRawConnection&) = delete;

  QSqlDatabase Db() const { return QSqlDatabase::database(name_, false); }
  bool Exec(const QString& statement) { return QSqlQuery(Db()).exec(statement); }
  // The first column of the first row.
  QVariant Value(const QString& statement) {
    QSqlQuery query(Db());
    return query.exec(statement) && query.next() ? query.value(0) : QVariant();
  }

 private:
  QString name_;
};

}  // namespace kem::test
