/*
 * Starts a file dialog in the remembered games folder and, once a file is chosen, stores that
 * file's folder in the options for the next dialog.
 */
#include "screen/games_folder.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include "session/game_session.h"

namespace kem {

void StartInGamesFolder(QFileDialog& dialog, const TGameSession& session) {
  const std::filesystem::path folder = GamesFolder(session.Options, session.Folders.Data);
  // With no folder, or one that cannot be made, the dialog keeps its own starting directory.
  if (folder.empty() || !MakeUserFolder(folder)) return;
  dialog.setDirectory(QFile::decodeName(folder.c_str()));
}

void KeepGamesFolder(TGameSession& session, const QString& chosenFile) {
  const std::string folder = QFile::encodeName(QFileInfo(chosenFile).absolutePath()).toStdString();
  if (folder == session.Options.GamesFolder) return;
  session.Options.GamesFolder = folder;
  SaveUserOptions(session.Folders.Config, session.Options);
}

}  // namespace kem
