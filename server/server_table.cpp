/*
 * Runs one table as the host of a game session and reacts to what the session reports. A join or
 * the end of the rematch pause leads to StartWhenFull, which seats the people and starts a game
 * once enough are present. GameEnded starts that pause, and no new game begins while it lasts.
 * Keeping is switched on by a path in Session.AutosaveFile; with an empty one nothing is saved or
 * resumed.
 */
#include "server/server_table.h"

#include <algorithm>

#include "net/seat_return.h"
#include "savegame/game_file.h"
#include "server/server_log.h"
#include "settings/settings_defaults.h"
#include "settings/settings_layout.h"
#include "text/cp1250.h"

namespace kem {
namespace {

// The server's own player at every table; it plays no seat.
constexpr char kServerName[] = "Serwer";

// In CP1250, like the names and messages of the session; it needs converting before it goes to the
// log.
std::string TableName(int number) { return "St\xF3\xB3 " + std::to_string(number); }

}  // namespace

TServerTable::TServerTable(int number, const TServerOptions& options, std::shared_ptr<TWordGraphSource> graphs,
                           TServerLog& log)
    : Number(number), Session(std::move(graphs)), options_(options), log_(log) {
  TGameSettings& settings = Session.Store.Settings;
  settings = MakeDefaultSettings();
  // Made absolute, so the stored path no longer depends on the working directory.
  settings.Dictionary.Set(Utf8ToCp1250(std::filesystem::absolute(options.Dictionary).string()));
  settings.CPULevel = options.CPULevel;
  settings.TimeForMove = options.TimeForMove;
  settings.TimeForGame = options.TimeForGame;
  settings.PlayerController.fill(kControllerNone);
  // Copied after the options are applied, so the defaults hold the table's own values too.
  Session.Store.DefaultSettings = settings;
  if (!options.StateFolder.empty()) Session.AutosaveFile = KeptFile();
  Session.Net.OpenTable(TableName(number), kServerName, options.Password);
  // The role is worked out from Net, so it can be set only once the table is open.
  Session.UpdateRole();
  Session.Watch(*this);
  rematch_.setSingleShot(true);
  rematch_.setInterval(options.RematchPause);
  connect(&rematch_, &QTimer::timeout, this, &TServerTable::StartWhenFull);
  connect(&Session.Net, &TNetSession::PlayerJoined, this, [this] {
    // Queued, so a game starts after the code that announced the player has returned, not in the
    // middle of it.
    QMetaObject::invokeMethod(this, &TServerTable::StartWhenFull, Qt::QueuedConnection);
  });
  connect(&Session.Net, &TNetSession::KeyMissing, this, [this](const std::string& name) {
    log_.Line(Number, "odmowa: " + Cp1250ToUtf8(name) + " wraca bez klucza swojego miejsca");
  });
}

// The session holds a plain pointer to this watcher and is destroyed after this body, so it must
// drop the pointer first.
TServerTable::~TServerTable() { Session.Unwatch(*this); }

// A finished game stays open with GameOver set, so both have to be tested.
bool TServerTable::GameRuns() const { return Session.GameOpen() && !Session.Game.GameOver; }

std::vector<TSessionPlayer> TServerTable::People() const {
  std::vector<TSessionPlayer> people = Session.Net.Players();
  std::erase_if(people, [](const TSessionPlayer& p) { return p.Id == kHostPlayerId; });
  return people;
}

bool TServerTable::HasFreeSeat() const {
  return !GameRuns() && static_cast<int>(People().size()) < PersonSeats();
}

bool TServerTable::WaitsFor(const std::string& name) const {
  return GameRuns() && ReturnVerdict(Session.Store.Settings, Session.GameSeats, Session.Net.Players(), name) ==
                           TReturnVerdict::Welcome;
}

TTableInfo TServerTable::Info() const {
  // Computer seats count as taken from the start. The people are capped at their seats: with 4
  // seats, 1 computer and 5 people the count is min(5, 3) + 1 = 4.
  const int people = static_cast<int>(People().size());
  return {Session.Net.SessionName(), static_cast<std::uint8_t>(std::min(people, PersonSeats()) + options_.Computers),
          static_cast<std::uint8_t>(options_.Seats), GameRuns(), Session.Net.NeedsPassword()};
}

void TServerTable::Adopt(TPeerLink* link, const TFrame& hello) { Session.Net.AdoptLink(link, hello); }

// Everybody who sits here takes a seat in the order they came; the computers after them.
void TServerTable::SeatPeople() {
  TGameSettings& settings = Session.Store.Settings;
  settings.PlayerController.fill(kControllerNone);
  const std::vector<TSessionPlayer>& players = Session.Net.Players();  // by id, the server first
  int seat = 0;
  // Stops when the persons' seats are full; anyone later in the list gets no seat in this game.
  for (std::size_t i = 0; i < players.size() && seat < PersonSeats(); ++i) {
    if (players[i].Id == kHostPlayerId) continue;
    // The controller counts the player's index in the whole list, the server included: with the
    // server at index 0, the first person gets seat 0 and the value kControllerFirstName + 1.
    settings.PlayerController[seat++] = static_cast<std::uint8_t>(kControllerFirstName + i);
  }
  while (seat < options_.Seats) settings.PlayerController[seat++] = kControllerComputer;
}

std::vector<std::string> TServerTable::PeopleNames() const {
  std::vector<std::string> names;
  for (const TSessionPlayer& person : People()) names.push_back(person.Name);
  // Sorted, so that the same people compare equal in whatever order they came.
  std::sort(names.begin(), names.end());
  return names;
}

// After an end the players see the results first, and those who go have left before
// the next game is seated.
void TServerTable::StartWhenFull() {
  // Called on each join and after the pause, so it checks everything anew. A single-shot timer is
  // no longer active when its timeout is emitted, so the call after the pause gets through.
  if (GameRuns() || rematch_.isActive() || static_cast<int>(People().size()) < PersonSeats()) return;
  // Must be worked out before lastPlayers_ is replaced below. The ended game is still open here,
  // which tells a rematch from a first game.
  const bool rematch = Session.GameOpen() && PeopleNames() == lastPlayers_;
  SeatPeople();
  lastPlayers_ = PeopleNames();
  Session.UpdateRole();
  // The new seating goes out before StartNewGame deals to the clients.
  Session.SendSettings();
  if (rematch) Session.SendChat("Rewan\xBF");
  Session.StartNewGame(TGameSession::NewSeed());
}

void TServerTable::GameEnded() {
  log_.Line(Number, "koniec gry");
  rematch_.start();
}

void TServerTable::StateChanged(const TSessionEvent& event) {
  if (event.Change == TSessionChange::GameOpened) log_.Line(Number, "gra rozpoczęta");
}

void TServerTable::MessageLine(std::string_view text, MessageColor, TMessageWeight) {
  log_.Line(Number, Cp1250ToUtf8(text));
}

std::filesystem::path TServerTable::KeptFile() const {
  // The number alone ties a table to its file: after a restart table 3 looks for stol-3.kemgra.
  return std::filesystem::path(options_.StateFolder) / ("stol-" + std::to_string(Number) + ".kemgra");
}

// A file the server cannot read is kept for whoever looks into it, never overwritten.
void TServerTable::SetAsideDamaged(const std::string& error) {
  const std::filesystem::path aside = KeptFile().string() + ".uszkodzony";
  std::error_code failed;
  std::filesystem::rename(KeptFile(), aside, failed);
  log_.Line(Number, "nie można wznowić gry (" + Cp1250ToUtf8(error) + "), plik odłożony jako " +
                        aside.string());
}

bool TServerTable::ResumeKeptGame() {
  std::error_code missing;
  // No file is the normal case of a table without a kept game, so nothing is logged.
  if (Session.AutosaveFile.empty() || !std::filesystem::exists(KeptFile(), missing)) return false;
  const TGameFileRead read = ReadGameFile(KeptFile());
  if (!read.Game) {
    SetAsideDamaged(read.Error);
    return false;
  }
  if (!Session.ResumeHosted(*read.Game, false)) return false;
  // The people of the kept game, without its computers, so that a rematch is recognised after a
  // restart too. They are sorted below because PeopleNames() is.
  lastPlayers_.clear();
  for (const TSavedSeat& seat : read.Game->Seats) {
    if (seat.Kind == TSeatKind::Remote || seat.Kind == TSeatKind::Local) lastPlayers_.push_back(seat.Name.Get());
  }
  std::sort(lastPlayers_.begin(), lastPlayers_.end());
  log_.Line(Number, "gra wznowiona z " + KeptFile().string());
  return true;
}

void TServerTable::Keep() {
  // An ended game is left out: Autosave would delete its file instead of writing one.
  if (GameRuns() && !Session.AutosaveFile.empty()) Session.Autosave();
}

}  // namespace kem
