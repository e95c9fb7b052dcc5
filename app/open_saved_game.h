// Opening a saved game at this computer: from the menu ("Wczytaj grę..."), from the
// autosave of a game that did not end ("Wznów przerwaną grę"), or from the command
// line.
#pragma once

#include <filesystem>
#include <string_view>

#include "settings/user_folders.h"

class QWidget;

namespace kem {

struct TProgram;
struct TWindows;

// Where the game in play is kept after every move.
std::filesystem::path AutosavePath(const TUserFolders& folders);
// Where an interrupted game the player chose not to resume is kept.
std::filesystem::path SetAsidePath(const std::filesystem::path& autosave);

// Reads `path` and opens the game window on it, paused, with the clocks where they
// stood. A network game's remote seats go to a person here or to the computer, as
// the user answers. False, after a message box, when the file cannot be used, a game
// or a network session is open, or the game's dictionary cannot be prepared; the
// settings are then as they were.
bool OpenSavedGame(TProgram& program, TWindows& windows, const std::filesystem::path& path);

// A saved game's file as the user picks it, from the games folder on, whose place is
// then remembered; empty when none is chosen. `caption` is Windows-1250.
std::filesystem::path ChooseSavedGame(TProgram& program, QWidget* parent, std::string_view caption);

// Whether the autosave holds a game that has not ended.
bool InterruptedGameExists(const TProgram& program);

// At start-up: offers to resume the interrupted game, and opens it on "Tak".
void OfferInterruptedGame(TProgram& program, TWindows& windows);

// The menu's commands, kept off its designed face: Ctrl+O "Wczytaj grę..." and
// "Wznów przerwaną grę", both in the menu window's context menu.
void InstallGameFileMenu(TProgram& program, TWindows& windows);

}  // namespace kem
