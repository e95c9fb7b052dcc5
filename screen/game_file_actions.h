// The game window's saved-game commands, kept off the window's designed face: Ctrl+S
// "Zapisz grę..." and Ctrl+Z "Cofnij ruch", both also in the side panel's context
// menu; and the autosave after every move, so that a game is never lost.
#pragma once

#include <QObject>
#include <QString>

class QAction;
class QPoint;

namespace kem {

struct TProgram;
class TFormGame;

class TGameFileActions : public QObject {
 public:
  TGameFileActions(TProgram& program, TFormGame& form);

  // After every move carried out in a game at this computer or at a network host:
  // the game goes to the autosave file; an ended game removes it. A failure is told
  // once in the log, and the game goes on.
  void Autosave();

  bool CanSave() const;
  void SaveGameClick();
  // Writes the game to `path`; a failure is told in a message box.
  bool SaveGame(const QString& path);

  bool CanTakeBack() const;
  // The person's last move and the computer's answers after it are taken back.
  void TakeBackClick();

  QAction* SaveAction;
  QAction* TakeBackAction;

 private:
  void ShowContextMenu(const QPoint& at);

  TProgram& program_;
  TFormGame& form_;
  bool autosaveFailed_ = false;
};

}  // namespace kem
