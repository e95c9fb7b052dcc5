// The game's word list of an installed program, made on its first start from the
// system's word list. kem-tool does the work in a process of its own, so the menu
// stays live behind a progress window while it runs.
#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <optional>

class QWidget;

namespace kem {

struct TProgram;

struct TGameListJob {
  std::filesystem::path Tool;    // kem-tool beside the program
  std::filesystem::path Source;  // the system's word list
  std::filesystem::path Morph;   // the morphological dictionary; empty: no game filter
  std::filesystem::path Target;  // the game list to make, in the data folder
};

// The job when the default list is found neither beside the program nor in the data
// folder, and the system's list, kem-tool and a writable data folder are there to make it.
std::optional<TGameListJob> GameListToMake(const TProgram& program);

// Runs `job` behind a window-modal progress window over `parent`; the list appears
// at its place only when complete. `done` hears whether it did.
void MakeGameList(TProgram& program, QWidget* parent, const TGameListJob& job,
                  std::function<void(bool made)> done = {});

}  // namespace kem
