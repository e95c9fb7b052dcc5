// The game window's saved-game commands, kept off the window's designed face: Ctrl+S
// "Zapisz grę..." and Ctrl+Z "Cofnij ruch", both also in the side panel's context
// menu, and there "Eksportuj do GCG..." too.
#pragma once

#include <QObject>
#include <QString>

class QAction;
class QPoint;

namespace kem {

class TGameSession;
class TFormGame;
struct TMessageBoxes;

class TGameFileActions : public QObject {
 public:
  TGameFileActions(TGameSession& session, TMessageBoxes& boxes, TFormGame& form);

  bool CanSave() const;
  void SaveGameClick();
  // Writes the game to `path`; a failure is told in a message box.
  bool SaveGame(const QString& path);

  void ExportGcgClick();
  // Writes the game as GCG to `path`; a failure is told in a message box.
  bool ExportGcg(const QString& path);

  bool CanTakeBack() const;
  // The person's last move and the computer's answers after it are taken back.
  void TakeBackClick();

  QAction* SaveAction;
  QAction* TakeBackAction;
  QAction* ExportGcgAction;

 private:
  void ShowContextMenu(const QPoint& at);
  // The file to write, picked from the games folder on; empty when none is chosen.
  QString ChooseTarget(const char* caption, const QString& suffix);

  TGameSession& session_;
  TMessageBoxes& boxes_;
  TFormGame& form_;
};

}  // namespace kem
