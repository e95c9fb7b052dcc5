// The local database of finished games (SQLite through Qt SQL, in the data folder):
// every game's seats, results and moves and the saved game itself, and the figures
// the statistics window and `kem-tool stats` show. Texts are Windows-1250, as
// everywhere in the program; the database keeps them in UTF-8.
//
// An object belongs to the thread that made it (Qt SQL connections are per thread);
// two objects, in one program or in two, may use one file at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "savegame/game_file.h"

namespace kem {

// What the program knows of one move beyond the game record.
struct TMoveNote {
  std::optional<std::int32_t> Seconds;  // time the move took; none when not known
  std::optional<bool> HintUsed;         // a hint was asked for in its turn; none when not known
};

// A finished game as the program hands it over for keeping.
struct TFinishedGame {
  TSavedGame Game;                 // as CaptureGame saw it at the end, seats as this computer saw them
  std::vector<TMoveNote> Notes;    // per move of Game.Record.Moves, in order; may be shorter
  std::int64_t FinishedAt = 0;     // seconds since 1970-01-01 UTC
  bool NetworkClient = false;      // played here as a client of another's network game
};

// Who a figure belongs to: a person by name, or the computer at one level.
struct TPlayerKey {
  std::string Name;  // the person's name; "Komputer" for the computer
  int Level = 0;     // the computer's level 1..7; 0 for a person

  bool operator==(const TPlayerKey&) const = default;
  auto operator<=>(const TPlayerKey&) const = default;
};

// The figures of one player over a set of games.
struct TPlayerFigures {
  TPlayerKey Player;             // whose figures
  int Games = 0;                 // games played
  int Wins = 0;                  // sole first place (against one opponent: more points)
  int Draws = 0;                 // first place shared (against one opponent: equal points)
  int Losses = 0;                // any other place (against one opponent: fewer points)
  double AverageScore = 0;       // final score per game
  int Moves = 0;                 // moves made, passes and exchanges included
  double AveragePerMove = 0;     // points per move, passes and exchanges count 0
  std::int32_t BestMove = 0;     // the most points of one move; 0 without a move
  std::string BestMoveWords;     // its words as the record writes them ("kot/ta")
  std::int64_t BestMoveGame = 0; // the game of that move (TGameListEntry::Id); 0 without one
  int SevenTileMoves = 0;        // moves that laid all seven tiles
  int HintMoves = 0;             // moves in whose turn a hint was asked for
  std::optional<double> AverageSeconds;  // time per move over the moves whose time is known
};

// One opponent of a player: the player's figures in the games against it, the
// results counted between the two of them.
struct TOpponentFigures {
  TPlayerKey Opponent;    // the person or the computer level played against
  TPlayerFigures Figures; // the player's own figures in those games (Player: the player)
};

// One seat of a game in the list.
struct TGameSeat {
  int Seat = 0;             // 1..4
  std::string Name;         // as the seat was shown ("Komputer" for the computer)
  bool Computer = false;    // played by the computer
  int Level = 0;            // the computer's level 1..7; 0 for a person
  bool Remote = false;      // a person at another computer (network game)
  std::int32_t Score = 0;   // final score
  int Place = 0;            // 1 is first; equal scores share a place
};

// One game of the list of past games.
struct TGameListEntry {
  std::int64_t Id = 0;          // the game's number in the database
  std::int64_t FinishedAt = 0;  // seconds since 1970-01-01 UTC
  std::string Dictionary;       // the word list it was played with
  bool Network = false;         // a network game (hosted here or joined)
  int Moves = 0;                // moves in the game
  std::vector<TGameSeat> Seats; // the seats in play, by seat number
};

// One game of a player, for a chart of results over time.
struct TResultPoint {
  std::int64_t GameId = 0;       // TGameListEntry::Id
  std::int64_t FinishedAt = 0;   // seconds since 1970-01-01 UTC
  std::int32_t Score = 0;        // the player's final score
  std::int32_t BestOther = 0;    // the best final score of the other seats; 0 alone
  int Place = 0;                 // the player's place, 1 is first
  int Seats = 0;                 // seats in play
};

// What recording a game came to.
enum class TRecordOutcome {
  Recorded,  // in the database
  Pending,   // kept beside it (locked or not writable), written at the next opening
  Lost,      // neither could be done (the folder cannot be written)
};

class TGameDatabase {
 public:
  // Opens `file`, making it (and its folder) when missing and bringing an older
  // schema up to date. A file that is no database or fails its check is set aside
  // as "FILE.uszkodzona-YYYYMMDD-HHMMSS" and a new one is started: OpenMessage() then
  // says so. Games kept pending by an earlier locked write are recorded now. Another
  // program's write is waited for up to `busyTimeoutMs`.
  explicit TGameDatabase(const std::filesystem::path& file, int busyTimeoutMs = 5000);
  ~TGameDatabase();
  TGameDatabase(const TGameDatabase&) = delete;
  TGameDatabase& operator=(const TGameDatabase&) = delete;

  // Whether the database could be opened; without it queries answer empty.
  bool IsOpen() const;
  // A Windows-1250 message for the user about the opening (a damaged file set aside,
  // a database that cannot be opened); empty when all went well.
  const std::string& OpenMessage() const;
  const std::filesystem::path& File() const;

  // Records `game` in one transaction: the game, its seats, every move and the saved
  // game. A locked database is waited for a few seconds, then the game is kept
  // pending (see TRecordOutcome).
  TRecordOutcome RecordFinishedGame(const TFinishedGame& game);
  // Records the games kept pending; returns how many were recorded.
  int RecordPendingGames();

  // Every player (persons by name, the computer by level), by games played, most first.
  std::vector<TPlayerFigures> PlayerSummaries() const;
  // The player's figures against each opponent (persons by name, the computer by
  // level), by games together, most first.
  std::vector<TOpponentFigures> OpponentFigures(const TPlayerKey& player) const;
  // Past games, newest first; `limit` 0: all.
  std::vector<TGameListEntry> Games(int limit = 0, int offset = 0) const;
  // The saved game (a ".kemgra" file's bytes) of game `id`; none when there is no such game.
  std::optional<std::vector<std::uint8_t>> SavedGameBytes(std::int64_t id) const;
  // The player's games, oldest first.
  std::vector<TResultPoint> ResultsOverTime(const TPlayerKey& player) const;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> impl_;
};

// The database file in the data folder.
std::filesystem::path GameDatabasePath(const std::filesystem::path& dataFolder);

// The schema version this program writes.
inline constexpr int kGameDatabaseVersion = 2;

}  // namespace kem
