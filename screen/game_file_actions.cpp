#include "screen/game_file_actions.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QMenu>

#include "savegame/saved_game.h"
#include "screen/form_game.h"
#include "screen/games_folder.h"
#include "session/game_session.h"
#include "widgets/message_boxes.h"
#include "widgets/ui_text.h"

namespace kem {

TGameFileActions::TGameFileActions(TGameSession& session, TMessageBoxes& boxes, TFormGame& form)
    : QObject(&form), session_(session), boxes_(boxes), form_(form) {
  SaveAction = new QAction(UiText("Zapisz gr\xEA..."), &form);
  SaveAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  TakeBackAction = new QAction(UiText("Cofnij ruch"), &form);
  TakeBackAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  for (QAction* action : {SaveAction, TakeBackAction}) {
    action->setShortcutContext(Qt::WindowShortcut);
    form.addAction(action);
  }
  connect(SaveAction, &QAction::triggered, this, &TGameFileActions::SaveGameClick);
  connect(TakeBackAction, &QAction::triggered, this, &TGameFileActions::TakeBackClick);
  form.PanelV->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(form.PanelV, &QWidget::customContextMenuRequested, this, &TGameFileActions::ShowContextMenu);
}

void TGameFileActions::ShowContextMenu(const QPoint& at) {
  SaveAction->setEnabled(CanSave());
  TakeBackAction->setEnabled(CanTakeBack());
  QMenu menu(&form_);
  menu.addAction(SaveAction);
  menu.addAction(TakeBackAction);
  menu.exec(form_.PanelV->mapToGlobal(at));
  SaveAction->setEnabled(true);
  TakeBackAction->setEnabled(true);
}

bool TGameFileActions::CanSave() const { return form_.isVisible() && session_.Role != NetRole::Client; }

void TGameFileActions::SaveGameClick() {
  if (!CanSave()) return;
  QFileDialog dialog(&form_, UiText("Zapisz gr\xEA..."));
  dialog.setNameFilter("*.kemgra");
  dialog.setDefaultSuffix("kemgra");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  StartInGamesFolder(dialog, session_);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  if (SaveGame(dialog.selectedFiles().first())) KeepGamesFolder(session_, dialog.selectedFiles().first());
}

bool TGameFileActions::SaveGame(const QString& path) {
  const std::filesystem::path file(QFile::encodeName(path).toStdString());
  if (WriteGameFile(file, CaptureGame(session_.Context()))) return true;
  boxes_.Show(&form_, UiText("Nie uda\xB3o si\xEA zapisa\xE6 gry do pliku ") + path);
  return false;
}

// Not while a dialog of the game window (the blank, the results) has it disabled.
bool TGameFileActions::CanTakeBack() const {
  return form_.isVisible() && form_.isEnabled() && session_.CanTakeBack();
}

void TGameFileActions::TakeBackClick() {
  if (CanTakeBack()) session_.TakeBack();
}

}  // namespace kem
