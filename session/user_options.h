// The options that "kem.dat" has no room for, kept in a file of our own in the
// user's config folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "net/session_frames.h"

namespace kem {

// What the connection dialog offers the next time: the host last joined, the port
// last used and whether the connection was encrypted, and the address a host last
// listened on.
struct TConnectionChoice {
  std::string Address;        // empty: none joined yet
  std::uint16_t Port = kDefaultPort;
  std::string ListenAddress;  // empty: every interface
  bool Encrypted = false;
  // A host shows the rack of the player on turn to those who only watch its games.
  bool ObserversSeeRacks = false;
  // The name last given to join a host (Windows-1250); empty: none yet.
  std::string JoinName{};

  bool operator==(const TConnectionChoice&) const = default;
};

struct TUserOptions {
  // Between the turns of two people at this computer the rack is covered.
  bool RackCover = true;
  // The level chosen when "kem.dat" holds 4 for it: 6 ("6 - Mistrz") or 7
  // ("7 - Arcymistrz"); 0 for a level up to 5.
  int LevelAboveFive = 0;
  // A game of computers only pauses after each move, to be watched. On where the
  // options file is read (the game), off where it is not (a server).
  bool ComputerPace = false;
  // The folder a game was last saved to or opened from; empty: none yet.
  std::string GamesFolder;
  TConnectionChoice Connection;
};

// Where the game's file dialogs start: the folder last used while it is there, else
// the data folder, beside the interrupted game.
std::filesystem::path GamesFolder(const TUserOptions& options, const std::filesystem::path& dataFolder);

// The options kept in `configFolder`; the defaults for what is not kept there (or
// when the folder is empty).
TUserOptions LoadUserOptions(const std::filesystem::path& configFolder);
// False when they cannot be written; the options then last for this run only.
bool SaveUserOptions(const std::filesystem::path& configFolder, const TUserOptions& options);

}  // namespace kem
