// The game's word list of an installed program, made on its first start from the
// system's word list. kem-tool does the work in a process of its own, so the menu
// stays live behind a progress window while it runs.
#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace kem {

struct TProgram;

struct TGameListJob {
  std::filesystem::path Tool;    // kem-tool beside the program
  std::filesystem::path Source;  // the system's word list
  std::filesystem::path Morph;   // the morphological dictionary; empty: no game filter
  std::filesystem::path Target;  // the game list to make, in the data folder
  std::string Sources;           // what it is made from, recorded beside it when made
};

// The job when the default list is found neither beside the program nor among the
// package's, and in the data folder is missing or was made from other sources than
// today's; the system's word list, kem-tool and a writable data folder are there to make it.
std::optional<TGameListJob> GameListToMake(const TProgram& program);

// Makes the game list when one is to be made, then runs `then` (when set): a game
// resumed at the start waits for its list. A list that could not be made, or whose
// making the player stopped, is offered again first.
void PrepareGameList(TProgram& program, QWidget* parent, std::function<void()> then);

}  // namespace kem
