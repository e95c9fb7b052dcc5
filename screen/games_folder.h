// The one folder where saving a game, saving its record and opening a saved game
// start, remembered in our own options file.
#pragma once

class QFileDialog;
class QString;

namespace kem {

class TGameSession;

// Points `dialog` at the games folder, made when it is missing.
void StartInGamesFolder(QFileDialog& dialog, const TGameSession& session);

// The folder of the file the user chose is where the next dialog starts.
void KeepGamesFolder(TGameSession& session, const QString& chosenFile);

}  // namespace kem
