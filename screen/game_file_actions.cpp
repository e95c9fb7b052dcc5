#include "screen/game_file_actions.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QMenu>

#include "app/program.h"
#include "rules/take_back.h"
#include "savegame/saved_game.h"
#include "screen/form_game.h"
#include "settings/user_folders.h"
#include "widgets/ui_text.h"

namespace kem {

TGameFileActions::TGameFileActions(TProgram& program, TFormGame& form)
    : QObject(&form), program_(program), form_(form) {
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

void TGameFileActions::Autosave() {
  if (program_.AutosaveFile.empty() || program_.Role == NetRole::Client) return;
  if (program_.Game.GameOver) {
    std::error_code ignored;
    std::filesystem::remove(program_.AutosaveFile, ignored);
    return;
  }
  const bool saved = MakeUserFolder(program_.AutosaveFile.parent_path()) &&
                     WriteGameFile(program_.AutosaveFile, CaptureGame(form_.Context()));
  if (!saved && !autosaveFailed_) {
    const QString where = QString::fromStdString(program_.AutosaveFile.string());
    program_.Log.AddMessage("Nie uda\xB3o si\xEA zapisa\xE6 gry w " + Cp1250Text(where), MessageColor::Maroon);
  }
  autosaveFailed_ = !saved;
}

bool TGameFileActions::CanSave() const { return form_.isVisible() && program_.Role != NetRole::Client; }

void TGameFileActions::SaveGameClick() {
  if (!CanSave()) return;
  QFileDialog dialog(&form_, UiText("Zapisz gr\xEA..."));
  dialog.setNameFilter("*.kemgra");
  dialog.setDefaultSuffix("kemgra");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  SaveGame(dialog.selectedFiles().first());
}

bool TGameFileActions::SaveGame(const QString& path) {
  const std::filesystem::path file(QFile::encodeName(path).toStdString());
  if (WriteGameFile(file, CaptureGame(form_.Context()))) return true;
  program_.Boxes.Show(&form_, UiText("Nie uda\xB3o si\xEA zapisa\xE6 gry do pliku ") + path);
  return false;
}

bool TGameFileActions::CanTakeBack() const {
  return form_.isVisible() && form_.isEnabled() && TakeBackPoint(form_.Context()).has_value();
}

void TGameFileActions::TakeBackClick() {
  if (!CanTakeBack()) return;
  TGameContext ctx = form_.Context();
  const auto point = TakeBackPoint(ctx);
  form_.DisownComputer();
  form_.CancelBlankDialog();
  form_.EndTileDrag();
  TakeBackTo(ctx, *point);
}

}  // namespace kem
