// Opening a saved game at this computer: from the menu ("Wczytaj grę..."), from the
// autosave of a game that did not end ("Wznów przerwaną grę"), from the command
// line, or a GCG file replayed into one ("Importuj GCG...").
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

// Replays the GCG file `path` through our rules on the list it names (else the list
// chosen) and opens the game as a saved game. False, after a message box with the
// line that stopped it, when it cannot; the settings are then as they were.
bool ImportGcgGame(TProgram& program, TWindows& windows, const std::filesystem::path& path);

// A saved game's file as the user picks it, from the games folder on, whose place is
// then remembered; empty when none is chosen. `caption` is Windows-1250.
std::filesystem::path ChooseSavedGame(TProgram& program, QWidget* parent, std::string_view caption,
                                      const char* filter = "*.kemgra");

// Whether the autosave holds a game that has not ended.
bool InterruptedGameExists(const TProgram& program);

// At start-up: offers to resume the interrupted game, and opens it on "Tak".
void OfferInterruptedGame(TProgram& program, TWindows& windows);

// The menu's commands, kept off its designed face: Ctrl+O "Wczytaj grę...",
// "Importuj GCG..." and "Wznów przerwaną grę", all in the menu window's context menu.
void InstallGameFileMenu(TProgram& program, TWindows& windows);

}  // namespace kem
