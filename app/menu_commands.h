// The menu window's help commands, kept off its designed face as its shortcuts and
// in its context menu: Ctrl+F "Sprawdź słowo..." (in the game window too),
// Ctrl+Shift+O "Analiza zapisanej gry..." and Ctrl+T "Statystyki..." (the game
// database, whose past games open in the review or load to be played on).
#pragma once

#include <filesystem>

namespace kem {

struct TProgram;
struct TWindows;

void InstallMenuCommands(TProgram& program, TWindows& windows);

// Reviews the saved game at `path` with the dictionary it was played with, or the
// menu's when it names none (the menu's own choice stays as it is). False, after a message box, when the file or its
// dictionary cannot be used.
bool AnalyseSavedGame(TProgram& program, TWindows& windows, const std::filesystem::path& path);

}  // namespace kem
